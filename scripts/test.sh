#!/usr/bin/env bash
# Builds Kelvar with AddressSanitizer and UBSan and runs every test.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

install_packages
configure_and_build build-test Debug -DKELVAR_SANITIZE=ON
step "Running the tests"
cd "$ROOT/build-test" || fail "entering build-test"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" || fail "tests"
step "Fuzzing each target for 20 s"
"$ROOT/scripts/fuzz.sh" 20 || fail "fuzzing"
