#!/usr/bin/env bash
# Faults while Reset appends its line to the reset log, on the real kelvar under Xvfb:
#   reset_log.sh KELVAR kill      a kill at each system call of one append: the log holds only
#                                 whole lines, plus at most one torn last line
#   reset_log.sh KELVAR enospc    ENOSPC on the append's write, injected
#   reset_log.sh KELVAR fulldisk  the log on a tmpfs with room for a few bytes of the line
# After an error the report shows it, the timer keeps its time (closing saves it unreset), no
# part of the line stays in the log, and a Reset after space is freed appends the whole line.
source "$(dirname "$0")/lib.sh"
begin_reliability "${1:-}"
CASE=${2:-}
freeze_clock "2023-12-13 10:30:05"
WORK=$E2E_DIR/work
mkdir "$WORK"
OLD_SETTINGS=$WORK/settings
OLD_LOG=$WORK/log
LINE=$WORK/line

log_file() { echo "$KELVAR_HOME/kelvar.log"; }

# prepare_log [LOG_BYTES]: a stopped timer at six hours, and a log of two whole lines (or of
# whole lines of about LOG_BYTES bytes).
prepare_log() {
    local bytes=${1:-0}
    printf '[Kellomaro]\r\nHorizontal=0\r\n\r\n[Timer1]\r\nTime=0.250000\r\nName=A\r\nLock=0\r\n' >"$OLD_SETTINGS"
    {
        printf 'Timer1 %-25s: 12.12.2023 09:00:00 / 0 01:00:00\r\n' A
        printf 'Timer2 %-25s: 12.12.2023 10:00:00 / 0 02:00:00\r\n' B
        ((bytes > 0)) && printf '%s\r\n' "$(head -c "$((bytes - 2))" /dev/zero | tr '\0' '-')"
    } >"$OLD_LOG"
    printf 'Timer1 %-25s: 13.12.2023 10:30:05 / 0 06:00:00\r\n' A >"$LINE"
    cp "$OLD_SETTINGS" "$(settings_file)"
    cp "$OLD_LOG" "$(log_file)"
}

log_is() { cmp -s "$(log_file)" "$1"; }
log_changed() { ! log_is "$OLD_LOG"; }

# What a fault left in the log: the old lines and a prefix of the new one, nothing else.
# Prints "no line", "whole line" or "torn last line".
judge_log() {
    local context=$1 old_size added
    old_size=$(stat -c %s "$OLD_LOG")
    added=$(($(stat -c %s "$(log_file)") - old_size))
    if ! cmp -s -n "$old_size" "$(log_file)" "$OLD_LOG" || ((added < 0)) ||
        ! cmp -s -n "$added" <(tail -c +"$((old_size + 1))" "$(log_file)") "$LINE"; then
        check_failed "$context: the log is not its old lines plus a part of the new one"
        echo damaged
    elif ((added == 0)); then
        echo "no line"
    elif ((added == $(stat -c %s "$LINE"))); then
        echo "whole line"
    else
        echo "torn last line"
    fi
}

# The settings file after the append was killed or failed: the reset never reached it.
expect_timer_kept() {
    local context=$1
    cmp -s "$(settings_file)" "$OLD_SETTINGS" || check_failed "$context: the settings file changed"
}

# After a failed append: the error report, the timer unreset, and a Reset that goes through
# once the fault is gone.
expect_reset_failed_cleanly() {
    local context=$1 clear=$2
    expect_error_box "$context" || return
    log_is "$OLD_LOG" || check_failed "$context: a part of the line stayed in the log"
    expect_timer_kept "$context"
    dismiss_error_box
    expect_running
    $clear
    click 1 reset
    poll log_changed || check_failed "$context: the Reset after the fault wrote no line"
    [[ $(judge_log "$context, next Reset") == "whole line" ]] ||
        check_failed "$context: the Reset after the fault did not append one whole line"
    menu 1 x
    expect_exit
    grep -q $'^Time=0.000000\r$' "$(settings_file)" ||
        check_failed "$context: the timer was not reset after the fault"
    echo "$context: error shown, old log and timer kept, next Reset complete"
}

kill_case() {
    local j state
    local -A outcomes=()
    prepare_log
    launch_kelvar -o "$WORK/ref" "${TRACE[@]}"
    click 1 reset
    poll log_changed || fail "Reset wrote no log line"
    menu 1 x
    expect_exit
    REGION=log PRE=0 FILE=$(log_file)
    plan_calls "$WORK/ref"
    echo "one append makes ${#CALLS[@]} calls: $(printf '%s\n' "${CALLS[@]}" | awk '{ print $1 }' | paste -sd' ')"
    for ((j = 0; j < ${#CALLS[@]}; j++)); do
        if ! kill_at_call "$j" prepare_log "click 1 reset" judge_log; then
            check_failed "call $((j + 1)) (${CALLS[j]%% *}) never hit in $ATTEMPTS attempts"
            continue
        fi
        state=$(judge_log "kill at call $((j + 1))")
        expect_timer_kept "kill at call $((j + 1))"
        outcomes[$state]=$((${outcomes[$state]:-0} + 1))
        echo "kill at call $((j + 1))/${#CALLS[@]} ($KILLED_AT): $state"
    done
    finish "${#CALLS[@]} kills during an append: ${outcomes[no line]:-0} no line," \
        "${outcomes[whole line]:-0} whole line, ${outcomes[torn last line]:-0} torn last line," \
        "${outcomes[damaged]:-0} damaged"
}

no_fault() { :; }

enospc_case() {
    local attempt
    for ((attempt = 1; attempt <= ATTEMPTS; attempt++)); do
        prepare_log
        # Only calls on the log's path: its first write fails.
        launch_kelvar -o "$WORK/run" -P "$(log_file)" -e trace=write -e inject=write:error=ENOSPC:when=1
        click 1 reset
        E2E_WAIT_SECONDS=10 poll error_box_shown && break
        reap_kelvar
    done
    expect_reset_failed_cleanly "ENOSPC on the log" no_fault
    finish "ENOSPC on the log"
}

free_disk() { rm -f "$KELVAR_HOME/filler"; }

# Room for 16 bytes of the line: the page the log ends in has them free, no other page is. Each
# old line takes 68 bytes.
fulldisk_case() {
    local disk=$E2E_DIR/disk
    mount_tmpfs "$disk" "size=$(($(stat -c %s "$E2E_DIR/kelvar") / 1048576 + 4))m"
    cp "$E2E_DIR/kelvar" "$disk/kelvar"
    KELVAR_HOME=$disk
    prepare_log $((4096 - 16 - 2 * 68))
    launch_kelvar
    dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null
    click 1 reset
    expect_reset_failed_cleanly "full disk under the log" free_disk
    finish "a full disk under the log"
}

case $CASE in
kill) need_fault_injection && kill_case ;;
enospc) need_fault_injection && enospc_case ;;
fulldisk) fulldisk_case ;;
*) fail "usage: $0 KELVAR kill | enospc | fulldisk" ;;
esac
