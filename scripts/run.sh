#!/usr/bin/env bash
# Builds Kelvar in Release and starts it.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset); try: xvfb-run scripts/run.sh" >&2
    exit 1
fi
install_packages
configure_and_build build Release -DKELVAR_TESTS=OFF -DKELVAR_BENCH=OFF
step "Starting build/kelvar"
exec "$ROOT/build/kelvar"
