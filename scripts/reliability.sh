#!/usr/bin/env bash
# Every reliability figure at full size, on a Release build of kelvar (build-reliability/):
# a kill at each system call of one save and of one log append, injected I/O errors and ENOSPC
# at each write of a save for settings texts of 1 to 200000 bytes, a full and a read-only
# file system, crash recovery after 70 s, fourteen hostile settings files and 300 random kills.
# Needs root (mounts, another user) and an strace that can inject faults; takes about 15 min.
# Usage: scripts/reliability.sh [KILLS]   (KILLS random kills, 300 by default)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"
KILLS=${1:-300}
HERE=$ROOT/tests/reliability
# A Release start-up varies a little more in its calls than a sanitizer one: more tries to hit
# each planned call.
export ATTEMPTS=${ATTEMPTS:-16}

install_packages
configure_and_build build-reliability Release -DKELVAR_TESTS=OFF -DKELVAR_BENCH=OFF
KELVAR=$ROOT/build-reliability/kelvar

FAILED=()
# run NAME SCRIPT ARGS...: one figure; its last line is its result.
run() {
    local name=$1 script=$2
    shift 2
    step "$name"
    local output status
    output=$(bash "$HERE/$script" "$KELVAR" "$@" 2>&1)
    status=$?
    printf '%s\n' "$output" | grep -v '^ *attempt .* missed' | grep -v ' Killed  '
    case $status in
    0) ;;
    77) echo "(skipped)" ;;
    *) FAILED+=("$name") ;;
    esac
}

run "1. Kill at each call of one save" save_faults.sh kill all
run "1. $KILLS random kills during Start clicks" random_kills.sh "$KILLS"
run "2. ENOSPC at each write of a save" save_faults.sh enospc
run "2. A full disk" save_faults.sh fulldisk
run "3. EIO on write and fdatasync, EACCES on rename" save_faults.sh errors
run "4. Read-only places" save_faults.sh readonly
run "5. Kill at each call of a log append" reset_log.sh kill
run "5. ENOSPC on the log" reset_log.sh enospc
run "5. A full disk under the log" reset_log.sh fulldisk
run "6. Crash recovery, without and with Off time" recovery.sh both
run "7. Hostile settings files" hostile.sh

if ((${#FAILED[@]} > 0)); then
    fail "${FAILED[*]}"
fi
step "Every reliability figure reached"
