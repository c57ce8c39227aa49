#!/usr/bin/env bash
# Random kills: random_kills.sh KELVAR [COUNT]. COUNT (300) times, kelvar is started and, while
# Start clicks on its two timers follow each other as fast as the X server takes them (each
# one a full save), killed with kill -9 at a random moment. The clock stands still, so every
# save writes one of three files (both timers stopped, the first running, the second running):
# after every kill the settings file must be one of them byte for byte, and the temporary files
# that kills leave must be gone after the next save.
source "$(dirname "$0")/lib.sh"
begin_reliability "${1:-}"
COUNT=${2:-300}
freeze_clock "2023-12-13 10:30:05"
WORK=$E2E_DIR/work
mkdir "$WORK"

write_settings <<'INI'
[Kellomaro]
Horizontal=0

[Timer1]
Time=0.250000
Name=First
Lock=0

[Timer2]
Time=0.500000
Name=Second
Lock=0
INI
cp "$(settings_file)" "$WORK/initial"

# The three files a save can write, from one journey: first running, second running, none.
launch_kelvar
click 1 start
poll file_is_not "$WORK/initial" || fail "Start saved nothing"
cp "$(settings_file)" "$WORK/first-runs"
click 2 start
poll file_is_not "$WORK/first-runs" || fail "the second Start saved nothing"
cp "$(settings_file)" "$WORK/second-runs"
click 2 start
poll file_is_not "$WORK/second-runs" || fail "the third Start saved nothing"
cp "$(settings_file)" "$WORK/none-runs"
menu 1 x
expect_exit
STATES=(initial first-runs second-runs none-runs)

state_of_file() {
    local state
    for state in "${STATES[@]}"; do
        cmp -s "$(settings_file)" "$WORK/$state" && { echo "$state"; return; }
    done
    echo damaged
}

# Clicks Start on the first and the second timer in turn until kelvar is gone.
click_on() {
    while kill -0 "$KELVAR_PID" 2>/dev/null; do
        click 1 start 2>/dev/null
        click 2 start 2>/dev/null
    done
}

declare -A outcomes=()
left_temps=0
for ((i = 1; i <= COUNT; i++)); do
    launch_kelvar
    [[ -n "$MAIN_WINDOW" ]] || fail "run $i: kelvar ended at start"
    click_on &
    clicker=$!
    sleep "$((RANDOM % 2)).$(printf %03d $((RANDOM % 1000)))"
    kill -KILL "$KELVAR_PID"
    wait "$KELVAR_PID" 2>/dev/null
    KELVAR_PID=""
    wait "$clicker" 2>/dev/null
    state=$(state_of_file)
    [[ $state == damaged ]] &&
        check_failed "run $i: the settings file is no file a save writes: $(head -c 200 "$(settings_file)" | cat -A)"
    outcomes[$state]=$((${outcomes[$state]:-0} + 1))
    (($(leftover_temps) > 0)) && left_temps=$((left_temps + 1))
done

# One more start and save: every temporary file left by the kills must go.
launch_kelvar
click 1 start
sleep 1
menu 1 x
expect_exit
[[ $(leftover_temps) == 0 ]] || check_failed "$(leftover_temps) temporary files outlived the next save"
finish "$COUNT kills during Start clicks: ${outcomes[first-runs]:-0} first running," \
    "${outcomes[second-runs]:-0} second running, ${outcomes[none-runs]:-0} none running," \
    "${outcomes[initial]:-0} initial, ${outcomes[damaged]:-0} damaged; $left_temps left" \
    "a temporary file, all removed by the next save"
