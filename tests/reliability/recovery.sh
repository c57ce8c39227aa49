#!/usr/bin/env bash
# Crash recovery: recovery.sh KELVAR plain|offtime|both [SECONDS]. A timer started on the real
# clock (with "Off time" ticked for offtime) runs SECONDS (70) and kelvar is killed with kill -9;
# the next start must bring the timer back running, within one minute of the time it would show
# had nothing happened: without "Off time" the time until the kill, with it all the time since
# the start. Without the minute's autosave a plain timer would come back at zero.
if [[ ${2:-} == both ]]; then
    # The two wait on the clock side by side, each with its own X server.
    bash "$0" "$1" plain "${@:3}" &
    plain=$!
    bash "$0" "$1" offtime "${@:3}"
    offtime=$?
    wait "$plain"
    plain=$?
    ((plain == 77 && offtime == 77)) && exit 77
    ((plain != 0 && plain != 77 || offtime != 0 && offtime != 77)) && exit 1
    exit 0
fi
source "$(dirname "$0")/lib.sh"
begin_reliability "${1:-}"
CASE=${2:-}
RUN_SECONDS=${3:-70}
[[ $CASE == plain || $CASE == offtime ]] || fail "usage: $0 KELVAR plain|offtime|both [SECONDS]"
TOLERANCE=60
DAY=86400
# Day 25569 of the program's day count is 1 January 1970; kelvar runs in UTC here.
EPOCH_DAY=25569

now() { date +%s.%N; }
# calc EXPRESSION: real arithmetic, six decimals.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
within() { awk "BEGIN { d = $1 - ($2); exit !(d <= $3 && d >= -($3)) }"; }

write_settings <<'INI'
[Kellomaro]
Horizontal=0

[Timer1]
Time=0.000000
Name=Work
Lock=0
INI

launch_kelvar
[[ $CASE == offtime ]] && click 1 offtime
click 1 start
started=$(now)
sleep "$RUN_SECONDS"
kill -KILL "$KELVAR_PID"
wait "$KELVAR_PID" 2>/dev/null
KELVAR_PID=""
killed=$(now)

launch_kelvar
restarted=$(now)
menu 1 x
expect_exit
closed=$(now)

stored=$(sed -n 's/^Time=\([-0-9.]*\)\r$/\1/p' "$(settings_file)")
[[ -n "$stored" ]] || fail "no time stored for Timer1: $(cat -A "$(settings_file)")"
if [[ $CASE == plain ]]; then
    # Stored as minus the elapsed time at closing; the run since the restart is taken off.
    awk "BEGIN { exit !($stored < 0) }" || fail "Timer1 did not come back running: Time=$stored"
    came_back=$(calc "-($stored) * $DAY - ($closed - $restarted)")
    expected=$(calc "$killed - $started")
else
    # Stored as its start moment: everything since then counts, the time kelvar was down too.
    awk "BEGIN { exit !($stored > 10000) }" || fail "Timer1 did not come back counting off time: Time=$stored"
    came_back=$(calc "$closed - ($stored - $EPOCH_DAY) * $DAY")
    expected=$(calc "$closed - $started")
fi
within "$came_back" "$expected" "$TOLERANCE" ||
    fail "Timer1 came back at ${came_back}s; expected ${expected}s within ${TOLERANCE}s"
echo "PASSED: $CASE timer killed after $(calc "$killed - $started")s came back at ${came_back}s," \
    "expected ${expected}s"
