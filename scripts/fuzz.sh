#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan, in build-fuzz/) and runs each one for
# the given number of seconds (default 60). Any finding stops with a failure; the input that
# shows it is kept in build-fuzz/findings/.
#   scripts/fuzz.sh [seconds] [target...]
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

SECONDS_EACH=${1:-60}
shift $(($# > 0 ? 1 : 0))
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(settings_document_fuzz number_text_fuzz elapsed_text_fuzz)
[[ $SECONDS_EACH =~ ^[1-9][0-9]*$ ]] || fail "seconds must be a positive whole number"

BUILD=$ROOT/build-fuzz

install_packages
step "Configuring and building the fuzzers in build-fuzz"
cmake -S "$ROOT/tests/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ >/dev/null \
    || fail "configuring build-fuzz"
cmake --build "$BUILD" --parallel "$(nproc)" --target "${TARGETS[@]}" || fail "building the fuzzers"

# The settings fuzzer writes and syncs files: keep them in memory where possible.
TMP_BASE=/dev/shm
[ -w "$TMP_BASE" ] || TMP_BASE=${TMPDIR:-/tmp}
TMPDIR=$(mktemp -d "$TMP_BASE/kelvar-fuzz.XXXXXX") || fail "creating a temporary directory"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# run_fuzzer TARGET: new inputs go to build-fuzz/corpus/TARGET; the seeds stay untouched.
run_fuzzer() {
    local target=$1 name=${1%_fuzz}
    local corpus=$BUILD/corpus/$name findings=$BUILD/findings log=$BUILD/$name.log
    mkdir -p "$corpus" "$findings"
    step "Fuzzing $name for $SECONDS_EACH s"
    "$BUILD/$target" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "$corpus" "$ROOT/tests/fuzz/corpus/$name" \
        >"$log" 2>&1
    local status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ $status -ne 0 ]; then
        tail -n 60 "$log" >&2
        fail "$name found a fault after ${runs:-?} executions (input in $findings, log in $log)"
    fi
    echo "$name: ${runs:-?} executions, no finding"
}

for target in "${TARGETS[@]}"; do
    run_fuzzer "$target"
done
