#!/usr/bin/env bash
# Faults during a full save of the real kelvar (a Start click) under Xvfb:
#   save_faults.sh KELVAR kill [all|first]  a kill at each system call of one save (first: the
#                                           calls of its first file replacement only)
#   save_faults.sh KELVAR errors            EIO on each write and fdatasync, EACCES on each rename
#   save_faults.sh KELVAR enospc [SIZE...]  ENOSPC on each write, settings texts of each size
#   save_faults.sh KELVAR fulldisk [SIZE...] the settings folder on a tmpfs full to the last page
#   save_faults.sh KELVAR readonly          a read-only tmpfs, and a 0555 folder for another user
# After every fault the settings file must be, byte for byte, the file before the save or the
# file after it; no temporary file may outlive the next successful save; an error must show
# in the error report, and kelvar must go on with its timers in memory, so that the next save
# writes them.
source "$(dirname "$0")/lib.sh"
begin_reliability "${1:-}"
CASE=${2:-}
shift 2
freeze_clock "2023-12-13 10:30:05"
DEFAULT_SIZES=(1 2000 16383 16384 16385 200000)
WORK=$E2E_DIR/work
mkdir "$WORK"

# The three files of one journey: before the first save, after it (Timer1 started), and after
# the second (Timer1 stopped again). The clock stands still, so each one is exact.
OLD=$WORK/old
NEW=$WORK/new
NEW2=$WORK/new2

# prepare SIZE: the settings text of that size in place, and OLD.
prepare() {
    local size=$1
    settings_of_size "$size" $(((size + 29999) / 30000)) >"$OLD"
    cp "$OLD" "$(settings_file)"
    rm -f "$KELVAR_HOME"/.kelvar.ini.tmp-*
}

# reference [STRACE_OPTION...]: a journey without faults records NEW and NEW2.
reference() {
    launch_kelvar "$@"
    [[ -n "$MAIN_WINDOW" ]] || fail "kelvar ended before its window was shown"
    click 1 start
    poll file_is_not "$OLD" || fail "the first Start saved nothing"
    cp "$(settings_file)" "$NEW"
    # Closing saves what the second Start saved; with a timer at zero that equals NEW.
    click 1 start
    menu 1 x
    expect_exit
    cp "$(settings_file)" "$NEW2"
    cp "$OLD" "$(settings_file)"
}

# The file after a fault: before or after the save, nothing else. Prints which.
judge_file() {
    local context=$1
    if file_is "$OLD"; then
        echo old
    elif file_is "$NEW"; then
        echo new
    else
        check_failed "$context: the settings file is neither the old nor the new one: $(head -c 200 "$(settings_file)" | cat -A)"
        echo damaged
    fi
}

# After an error: kelvar runs on with the timer that the failed save's click started; a second
# click stops it and saves, and that save writes the whole set.
expect_next_save() {
    local context=$1
    expect_running
    click 1 start
    poll file_is "$NEW2" || check_failed "$context: the next save did not write the timers"
    [[ $(leftover_temps) == 0 ]] || check_failed "$context: a temporary file remains after the next save"
    menu 1 x
    expect_exit
}

# --- kill -----------------------------------------------------------------------------------

# A kill that left a temporary file: the next run's first save must remove it. That Start
# starts Timer1 on the old file and stops it on the new one.
expect_temps_cleared() {
    local context=$1 state=$2 next=$NEW
    [[ $state == new ]] && next=$NEW2
    launch_kelvar
    click 1 start
    poll file_is "$next" || check_failed "$context: the save after the kill did not write"
    [[ $(leftover_temps) == 0 ]] || check_failed "$context: the next save left the temporary file"
    menu 1 x
    expect_exit
}

# plan SIZE: a journey without faults, traced; CALLS holds "call rank" for each call of its
# first save.
plan() {
    prepare "$1"
    reference -o "$WORK/ref" "${TRACE[@]}"
    REGION=save
    FILE=$(settings_file)
    PRE=$(reads_before_save "$WORK/ref")
    plan_calls "$WORK/ref"
}

kill_case() {
    local scope=${1:-all} calls total j call rank state temps
    local -A outcomes=()
    plan 2000
    calls=("${CALLS[@]}")
    total=${#calls[@]}
    ((total > 0)) || fail "no save found in the reference trace"
    if [[ $scope == first ]]; then
        # Up to the directory sync of the first replacement: the one that carries the data.
        total=$(printf '%s\n' "${calls[@]}" | awk '$1 == "fsync" { print NR + 1; exit }')
    fi
    echo "one save makes ${#calls[@]} calls: $(printf '%s\n' "${calls[@]}" | awk '{ print $1 }' | paste -sd' ')"
    for ((j = 0; j < total; j++)); do
        read -r call rank _ <<<"${CALLS[j]}"
        if ! kill_at_call "$j" "prepare 2000" "click 1 start" "judge_file"; then
            check_failed "call $((j + 1)) ($call) never hit in $ATTEMPTS attempts"
            continue
        fi
        state=$(judge_file "kill at call $((j + 1)) ($KILLED_AT)")
        temps=$(leftover_temps)
        outcomes[$state]=$((${outcomes[$state]:-0} + 1))
        echo "kill at call $((j + 1))/${#calls[@]} ($KILLED_AT): $state file, $temps temporary file(s) left"
        if ((temps > 0)); then
            outcomes[temps]=$((${outcomes[temps]:-0} + 1))
            expect_temps_cleared "kill at call $((j + 1))" "$state"
        fi
    done
    finish "$total kills: ${outcomes[old]:-0} old file, ${outcomes[new]:-0} new file," \
        "${outcomes[damaged]:-0} damaged; ${outcomes[temps]:-0} left a temporary file, each removed by the next save"
}

# --- injected errors --------------------------------------------------------------------------

# plan_index CALL N: the position in CALLS of the save's call CALL number N (0-based).
plan_index() {
    printf '%s\n' "${CALLS[@]}" | awk -v c="$1" -v n="$2" '$1 == c && n-- == 0 { print NR - 1; exit }'
}

# The ranks of the save's calls CALL in the last plan.
ranks_of() { printf '%s\n' "${CALLS[@]}" | awk -v c="$1" '$1 == c { print $2 }'; }

# inject_error SIZE CALL ERRNO: the error at each of the save's calls CALL, after plan SIZE.
inject_error() {
    local size=$1 call=$2 errno=$3 ranks rank attempt j hit state planned
    mapfile -t ranks < <(ranks_of "$call")
    ((${#ranks[@]} > 0)) || fail "the save makes no $call call"
    for ((j = 0; j < ${#ranks[@]}; j++)); do
        hit=""
        rank=${ranks[j]}
        planned=$(plan_index "$call" "$j")
        for ((attempt = 1; attempt <= ATTEMPTS; attempt++)); do
            prepare "$size"
            launch_kelvar -o "$WORK/run" "${TRACE[@]}" -e inject="$call:error=$errno:when=$rank"
            # A fault at start-up may end kelvar before its window shows.
            if [[ -n "$MAIN_WINDOW" ]]; then
                click 1 start
                # A save that the fault missed shows nothing: the wait ends at its bound.
                E2E_WAIT_SECONDS=10 poll error_box_shown
            fi
            # Hit: the tampered call is the planned one, at its place in the save.
            if [[ "$(injected_at "$WORK/run")" == "$call $rank" &&
                "$(region_calls "$WORK/run" save "$PRE" | awk '{ print $1, $2 }' |
                    grep -nx "$call $rank" | cut -d: -f1)" == $((planned + 1)) ]]; then
                hit=1
                break
            fi
            reap_kelvar
            rank=$(next_rank "$planned" "$rank" "$(injected_at "$WORK/run")")
        done
        local context="$errno on $call $((j + 1)) of ${#ranks[@]}, size $size"
        if [[ -z "$hit" ]]; then
            check_failed "$context: never hit in $ATTEMPTS attempts"
            continue
        fi
        expect_error_box "$context" || { reap_kelvar; continue; }
        state=$(judge_file "$context")
        [[ $(leftover_temps) == 0 ]] || check_failed "$context: a temporary file remains"
        echo "$context: error shown, $state file"
        dismiss_error_box
        expect_next_save "$context"
        RUNS=$((RUNS + 1))
    done
}

errors_case() {
    RUNS=0
    plan 2000
    inject_error 2000 write EIO
    inject_error 2000 fdatasync EIO
    inject_error 2000 rename EACCES
    finish "$RUNS injected errors, each shown, no file damaged, each next save complete"
}

enospc_case() {
    local size
    RUNS=0
    for size in "${@:-${DEFAULT_SIZES[@]}}"; do
        plan "$size"
        echo "settings text of $size bytes; the save writes $(stat -c %s "$NEW") bytes"
        inject_error "$size" write ENOSPC
    done
    finish "$RUNS injected ENOSPC errors, each shown, no file damaged, each next save complete"
}

# --- a full disk and read-only places -------------------------------------------------------

# Copies kelvar into DIR and runs it from there from now on.
move_home() {
    cp "$E2E_DIR/kelvar" "$1/kelvar" || fail "cannot copy kelvar to $1"
    KELVAR_HOME=$1
}

fulldisk_case() {
    local size disk=$E2E_DIR/disk
    RUNS=0
    mount_tmpfs "$disk" "size=$(($(stat -c %s "$E2E_DIR/kelvar") / 1048576 + 4))m"
    move_home "$disk"
    for size in "${@:-${DEFAULT_SIZES[@]}}"; do
        prepare "$size"
        reference
        local context="full disk, size $size"
        launch_kelvar
        dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null
        click 1 start
        if expect_error_box "$context"; then
            file_is "$OLD" || check_failed "$context: the old file did not stay as it was"
            [[ $(leftover_temps) == 0 ]] || check_failed "$context: a temporary file remains"
            echo "$context: error shown, old file kept"
            dismiss_error_box
            rm "$disk/filler"
            expect_next_save "$context"
        fi
        rm -f "$disk/filler"
        reap_kelvar
        RUNS=$((RUNS + 1))
    done
    finish "$RUNS full-disk saves: each shown, old file kept, each next save after freeing space complete"
}

# Saves nothing, says nothing, damages nothing: start, Start, Start, close.
expect_nothing_saved() {
    local context=$1 before
    before=$(ls -la "$KELVAR_HOME")
    launch_kelvar
    [[ -n "$MAIN_WINDOW" ]] || fail "$context: kelvar ended at start"
    click 1 start
    click 1 start
    sleep 0.5
    error_box_shown && check_failed "$context: an error was shown"
    menu 1 x
    expect_exit
    file_is "$OLD" || check_failed "$context: the settings file changed"
    [[ "$(ls -la "$KELVAR_HOME")" == "$before" ]] || check_failed "$context: the folder changed"
    echo "$context: started, ran and closed; nothing written"
}

readonly_case() {
    local ro=$E2E_DIR/ro
    # Nothing is written, so the clock does not matter; and the frozen clock's shared memory
    # is not open to another user.
    FROZEN_CLOCK=""
    mount_tmpfs "$ro" size=64m
    move_home "$ro"
    prepare 2000
    mount -o remount,ro "$ro" || skip "cannot remount a tmpfs read-only"
    expect_nothing_saved "read-only tmpfs"

    command -v setpriv >/dev/null || skip "setpriv is not installed"
    [[ $(id -u) == 0 ]] || skip "running kelvar as another user needs root"
    local home=$E2E_DIR/closed
    mkdir "$home"
    move_home "$home"
    prepare 2000
    chmod 755 "$E2E_DIR"
    chmod 644 "$(settings_file)"
    chmod 555 "$home"
    mkdir -m 700 "$E2E_DIR/runtime-nobody" && chown 65534:65534 "$E2E_DIR/runtime-nobody"
    RUN_AS=(setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_RUNTIME_DIR="$E2E_DIR/runtime-nobody")
    expect_nothing_saved "0555 folder, another user"
    RUN_AS=()
    finish "read-only places: nothing written, nothing damaged, no error shown"
}

case $CASE in
kill) need_fault_injection && kill_case "$@" ;;
errors) need_fault_injection && errors_case ;;
enospc) need_fault_injection && enospc_case "$@" ;;
fulldisk) fulldisk_case "$@" ;;
readonly) readonly_case ;;
*) fail "usage: $0 KELVAR kill [all|first] | errors | enospc [SIZE...] | fulldisk [SIZE...] | readonly" ;;
esac
