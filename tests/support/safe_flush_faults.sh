#!/usr/bin/env bash
# Fault tests of the crash-safe settings flush, run by CTest with the one-save driver:
#   safe_flush_faults.sh TOOL strace|fulldisk|readonly|otheruser
# Every run holds the driver's exit code against what is left on disk: a save reported as
# written left exactly the new text; any other outcome left the old file byte for byte; no
# temporary file ever remains. A case that cannot run here says why and exits 77 (skipped).
set -uo pipefail

TOOL=$1
CASE=$2
SKIPPED=77
WRITTEN=0
NOT_WRITTEN=3
IO_ERROR=4
SIZES=(1 2000 16383 16384 16385 200000)
FRAME=19 # the driver's smallest text: "[Kellomaro]" CR LF "Pad=" CR LF
PAGE=4096

FAILURES=0
RUNS=0
MOUNTS=()
WORK=$(mktemp -d) || exit 1
OLD=$WORK/old
NEW=$WORK/new

cleanup() {
    local m
    for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

skip() { echo "SKIPPED: $*"; exit "$SKIPPED"; }
fail() { echo "FAILED: $*"; FAILURES=$((FAILURES + 1)); }

# repeat COUNT CHAR
repeat() { head -c "$1" /dev/zero | tr '\0' "$2"; }

# prepare SIZE: the old file's bytes (SIZE of them) and the text the driver will write.
prepare() {
    repeat "$1" o >"$OLD"
    { printf '[Kellomaro]\r\nPad='; repeat $(($1 > FRAME ? $1 - FRAME : 0)) n; printf '\r\n'; } >"$NEW"
}

tree() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' '); }

# check CONTEXT RC FILE DIR EXPECTED_TREE [new-after-error]: the outcome against the disk.
# "new-after-error" admits the new text with an error, for a failure after the rename.
check() {
    local context=$1 rc=$2 file=$3 dir=$4 expected=$5 allow=${6:-}
    RUNS=$((RUNS + 1))
    case $rc in
    "$WRITTEN")
        cmp -s "$file" "$NEW" || fail "$context: reported written, but the file is not the new text"
        ;;
    "$NOT_WRITTEN" | "$IO_ERROR")
        if ! cmp -s "$file" "$OLD"; then
            [ "$rc" = "$IO_ERROR" ] && [ "$allow" = new-after-error ] && cmp -s "$file" "$NEW" ||
                fail "$context: exit $rc, but the old file is not intact"
        fi
        ;;
    *)
        # A fault in the dynamic loader's own calls stops the driver before any save begins.
        if [ "$rc" = 127 ] && grep -q 'error while loading shared libraries' "$WORK/err"; then
            cmp -s "$file" "$OLD" || fail "$context: the driver did not start, yet the file changed"
        else
            fail "$context: unexpected exit $rc ($(head -c 300 "$WORK/err"))"
        fi
        ;;
    esac
    local actual
    actual=$(tree "$dir")
    [ "$actual" = "$expected" ] || fail "$context: directory holds [$actual], expected [$expected]"
}

# expect CONTEXT RC WANTED
expect() { [ "$2" = "$3" ] || fail "$1: exit $2, expected $3 ($(head -c 300 "$WORK/err"))"; }

mount_tmpfs() {
    mkdir -p "$1" && mount -t tmpfs -o "$2" kelvar-test "$1" 2>"$WORK/err" || return 1
    MOUNTS+=("$1")
}

run_tool() { "$@" 2>"$WORK/err" >/dev/null; }

# --- strace: an error injected at each call of one kind in one save ---

# strace_table SIZE FAULT LAYOUT(plain|link)
strace_table() {
    local size=$1 fault=$2 layout=$3 syscall=${2%%:*}
    local dir=$WORK/st file target expected allow=
    rm -rf "$dir" && mkdir -p "$dir"
    file=$dir/Timer.ini
    target=$file
    expected="Timer.ini "
    if [ "$layout" = link ]; then
        mkdir "$dir/real"
        target=$dir/real/Timer.ini
        ln -s real/Timer.ini "$file"
        expected="Timer.ini real real/Timer.ini "
    fi
    [ "$syscall" = fsync ] && allow=new-after-error # only the directory is fsync'ed, after the rename
    prepare "$size"
    cp "$OLD" "$target"
    strace -f -qq -o "$WORK/trace" -e trace="$syscall" "$TOOL" "$file" "$size" >/dev/null 2>&1
    local calls hit=0 n rc
    calls=$(grep -cE "^([0-9]+ +)?$syscall\(" "$WORK/trace")
    for ((n = 1; n <= calls; n++)); do
        cp "$OLD" "$target"
        run_tool strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$fault:when=$n" \
            "$TOOL" "$file" "$size"
        rc=$?
        [ "$rc" = "$IO_ERROR" ] && hit=1
        check "$fault at call $n of $calls, size $size, $layout" "$rc" "$target" "$dir" "$expected" $allow
        [ "$layout" = plain ] || [ -L "$file" ] || fail "$fault at call $n: the link was replaced"
    done
    [ "$hit" = 1 ] || fail "$fault, size $size, $layout: no call of the save failed ($calls calls)"
}

case_strace() {
    command -v strace >/dev/null || skip "strace is not installed"
    strace -qq -o /dev/null -e trace=getpid -e inject=getpid:error=EPERM:when=1 true 2>"$WORK/err" ||
        skip "strace cannot inject faults here: $(head -c 200 "$WORK/err")"
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 # LeakSanitizer cannot run under ptrace
    local faults=(write:error=ENOSPC write:error=EIO write:retval=1 fchmod:error=EPERM
        fdatasync:error=EIO close:error=EIO rename:error=EACCES fsync:error=EIO)
    local size fault
    for size in "${SIZES[@]}"; do
        for fault in "${faults[@]}"; do
            strace_table "$size" "$fault" plain
        done
    done
    for fault in "${faults[@]}"; do
        strace_table 2000 "$fault" link
    done
}

# --- a full disk: a small tmpfs filled by a filler file ---

# fill DIR FREE_PAGES: fills the file system, then frees exactly FREE_PAGES pages.
fill() {
    dd if=/dev/zero of="$1/filler" bs="$PAGE" 2>/dev/null
    local pages=$((($(stat -c %s "$1/filler") + PAGE - 1) / PAGE))
    [ "$2" = 0 ] || truncate -s $(((pages - $2) * PAGE)) "$1/filler"
}

case_fulldisk() {
    local dir=$WORK/full size rc
    mount_tmpfs "$dir" size=1m || skip "cannot mount a tmpfs here: $(cat "$WORK/err")"
    for size in "${SIZES[@]}"; do
        rm -f "$dir"/* && prepare "$size" && cp "$OLD" "$dir/Timer.ini"
        fill "$dir" 0
        run_tool "$TOOL" "$dir/Timer.ini" "$size"
        rc=$?
        expect "full disk, size $size" "$rc" "$IO_ERROR"
        check "full disk, size $size" "$rc" "$dir/Timer.ini" "$dir" "Timer.ini filler "
        rm "$dir/filler"
        run_tool "$TOOL" "$dir/Timer.ini" "$size"
        rc=$?
        expect "size $size after space was freed" "$rc" "$WRITTEN"
        check "size $size after space was freed" "$rc" "$dir/Timer.ini" "$dir" "Timer.ini "
    done
    # Exactly four free pages: a text of 16384 bytes still fits, one byte more does not.
    for size in 16383 16384 16385; do
        rm -f "$dir"/* && prepare "$size" && cp "$OLD" "$dir/Timer.ini"
        fill "$dir" 4
        run_tool "$TOOL" "$dir/Timer.ini" "$size"
        rc=$?
        expect "$size bytes into 16384 free" "$rc" $((size <= 4 * PAGE ? WRITTEN : IO_ERROR))
        check "$size bytes into 16384 free" "$rc" "$dir/Timer.ini" "$dir" "Timer.ini filler "
    done
    mount_tmpfs "$WORK/inodes" size=1m,nr_inodes=4 || skip "cannot mount a tmpfs with few inodes"
    no_inode_left "$WORK/inodes"
}

# No inode left: the temporary file cannot even be created. That is a full device, reported as
# such, not a place that takes no file.
no_inode_left() {
    local dir=$1 size=2000 rc files i
    prepare "$size" && cp "$OLD" "$dir/Timer.ini"
    for ((i = 1; i <= 10; i++)); do
        touch "$dir/f$i" 2>/dev/null || break
    done
    [ "$i" -gt 10 ] && skip "the tmpfs did not run out of inodes"
    files=$(tree "$dir")
    run_tool "$TOOL" "$dir/Timer.ini" "$size"
    rc=$?
    expect "no inode left" "$rc" "$IO_ERROR"
    check "no inode left" "$rc" "$dir/Timer.ini" "$dir" "$files"
}

# --- read-only places: nothing is written, quietly ---

case_readonly() {
    local dir=$WORK/ro size rc
    mount_tmpfs "$dir" size=1m || skip "cannot mount a tmpfs here: $(cat "$WORK/err")"
    for size in "${SIZES[@]}"; do
        prepare "$size" && cp "$OLD" "$dir/Timer.ini"
        mount -o remount,ro "$dir" 2>"$WORK/err" || skip "cannot remount read-only: $(cat "$WORK/err")"
        run_tool "$TOOL" "$dir/Timer.ini" "$size"
        rc=$?
        expect "read-only file system, size $size" "$rc" "$NOT_WRITTEN"
        check "read-only file system, size $size" "$rc" "$dir/Timer.ini" "$dir" "Timer.ini "
        mount -o remount,rw "$dir"
    done
}

case_otheruser() {
    [ "$(id -u)" = 0 ] || skip "running as another user needs root"
    command -v setpriv >/dev/null || skip "setpriv is not installed"
    local as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as_nobody[@]}" true 2>"$WORK/err" || skip "setpriv cannot switch users: $(cat "$WORK/err")"
    "${as_nobody[@]}" test -x "$TOOL" || skip "user 65534 cannot run $TOOL (a parent directory is closed)"
    chmod 755 "$WORK"
    local dir=$WORK/user size row dirmode filemode wanted what rc
    local rows=("0555 0644 $NOT_WRITTEN read-only directory"
        "0777 0444 $NOT_WRITTEN read-only file"
        "0777 0666 $WRITTEN writable directory and file")
    for row in "${rows[@]}"; do
        read -r dirmode filemode wanted what <<<"$row"
        for size in "${SIZES[@]}"; do
            rm -rf "$dir" && mkdir "$dir"
            prepare "$size" && cp "$OLD" "$dir/Timer.ini"
            chmod "$filemode" "$dir/Timer.ini" && chmod "$dirmode" "$dir"
            run_tool "${as_nobody[@]}" "$TOOL" "$dir/Timer.ini" "$size"
            rc=$?
            expect "$what, size $size" "$rc" "$wanted"
            check "$what, size $size" "$rc" "$dir/Timer.ini" "$dir" "Timer.ini "
            [ "$(stat -c %a "$dir/Timer.ini")" = "${filemode#0}" ] || fail "$what: permission bits changed"
        done
    done
}

case $CASE in
strace | fulldisk | readonly | otheruser) "case_$CASE" ;;
*)
    echo "usage: $0 TOOL strace|fulldisk|readonly|otheruser" >&2
    exit 2
    ;;
esac
if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES of $RUNS runs FAILED"
    exit 1
fi
echo "PASSED: $RUNS runs of case $CASE"
