# Shared set-up for run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not run.

PACKAGES=(cmake g++ make qt6-base-dev googletest libgtest-dev libbenchmark-dev
          fonts-liberation2 tzdata xvfb xauth xdotool x11-utils strace
          desktop-file-utils clang libclang-rt-14-dev faketime)

step() { printf '\n==> %s\n' "$*"; }
fail() { printf '\nFAILED: %s\n' "$*" >&2; exit 1; }

missing_packages() {
    local p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

install_packages() {
    local missing
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -eq 0 ] && return 0
    step "Installing ${missing[*]}"
    local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        (apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${cmd[@]}") \
            || fail "installing packages (apt-get)"
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        (sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}") \
            || fail "installing packages (sudo apt-get)"
    else
        echo "Cannot install packages without root. Please run:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# configure_and_build DIR BUILD_TYPE [extra cmake args...]
configure_and_build() {
    local dir=$1 type=$2
    shift 2
    step "Configuring $dir ($type)"
    cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null \
        || fail "configuring $dir"
    step "Building $dir"
    cmake --build "$ROOT/$dir" --parallel "$(nproc)" || fail "building $dir"
}
