#!/usr/bin/env bash
# Install: "cmake --install" into a fresh prefix gives the binary, a valid menu entry that
# starts that binary by its full path, and the icon in the hicolor theme.
set -uo pipefail
build=${1:-}
[[ -d "$build" ]] || { echo "usage: $0 path/to/build-dir" >&2; exit 1; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelvar-install-XXXXXX") || fail "cannot make a temporary folder"
trap 'rm -rf "$scratch"' EXIT
# A blank in the prefix makes the entry quote its Exec path.
prefix="$scratch/home dir"

cmake --install "$build" --prefix "$prefix" >"$scratch/install.out" 2>&1 || {
    cat "$scratch/install.out" >&2
    fail "cmake --install failed"
}

[[ -x "$prefix/bin/kelvar" ]] || fail "bin/kelvar missing or not executable"
icon="$prefix/share/icons/hicolor/scalable/apps/kelvar.svg"
grep -q '<svg' "$icon" 2>/dev/null || fail "no SVG icon at $icon"
entry="$prefix/share/applications/kelvar.desktop"
[[ -f "$entry" ]] || fail "no menu entry at $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qxF "Exec=\"$prefix/bin/kelvar\"" "$entry" || {
    grep '^Exec=' "$entry" >&2
    fail "Exec does not name $prefix/bin/kelvar"
}
grep -qx 'Icon=kelvar' "$entry" || fail "Icon is not the installed kelvar icon"
