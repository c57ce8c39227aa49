#!/usr/bin/env bash
# Measures kelvar against the plain Qt 6 Widgets baseline of bench/BaselineTimers.cpp in a
# private X server: start-up (launch to window mapped) with 1 and 100 timers, resident memory
# 5 s after mapping, idle CPU with 10 running timers, and click to saved for 10 and 100 timers.
# The two programs alternate run by run; the table gives medians and min-max over the runs.
# Nothing is asserted: the figures are for reading.
# Click to saved: the time from a click on Start until the settings file has been replaced and
# the button's new caption is on the screen; the baseline saves nothing, so it gives the floor
# of showing alone.
# Usage: scripts/bench.sh [--runs N] [--idle-seconds S] [--clicks N] [--build DIR]
#   DIR is the Release build folder under the repository, build-bench by default.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

RUNS=5
IDLE_SECONDS=60
CLICKS=20
BUILD=build-bench
SETTLE_SECONDS=5
STARTS_PER_RUN=5

while [ $# -gt 0 ]; do
    case $1 in
    --runs) RUNS=$2; shift 2 ;;
    --idle-seconds) IDLE_SECONDS=$2; shift 2 ;;
    --clicks) CLICKS=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    *) fail "unknown option $1 (see the head of $0)" ;;
    esac
done

install_packages
configure_and_build "$BUILD" Release -DKELVAR_TESTS=OFF -DKELVAR_BENCH=ON
BASELINE=$ROOT/$BUILD/bench/kelvar_baseline
PROBE=$ROOT/$BUILD/bench/kelvar_click_probe
if [ ! -x "$BASELINE" ] || [ ! -x "$PROBE" ]; then
    fail "bench/ was not built: it needs libbenchmark-dev, and the probe libx11-dev"
fi

# The X server and the scratch folder come from the end-to-end harness; the folder lies in the
# build tree, so the settings file is saved to the same kind of disk as a user's.
source "$ROOT/tests/e2e/lib.sh"
TMPDIR=$ROOT/$BUILD begin_journey "$ROOT/$BUILD/kelvar"
mapfile -t PROGRAM_ENV < <(kelvar_environment)
RESULTS=$E2E_DIR/results
mkdir -p "$RESULTS"

# ---------------------------------------------------------------------------------------------
# Scenarios and launching

# settings_with COUNT TIME: a settings file with COUNT unlocked timers at TIME days.
settings_with() {
    local count=$1 time=$2 n
    printf '[Kellomaro]\r\nHorizontal=0\r\n'
    for ((n = 1; n <= count; n++)); do
        printf '\r\n[Timer%d]\r\nTime=%s\r\nName=Task %d\r\nLock=0\r\n' "$n" "$time" "$n"
    done
}

now_us() { echo "${EPOCHREALTIME/./}"; }

PROGRAM_PID=""
LAUNCH_MS=""

# calc EXPRESSION: floating-point arithmetic.
calc() { awk "BEGIN { printf \"%.${2:-1}f\", ($1) }"; }

# launch PROGRAM COUNT RUNNING: starts kelvar or the baseline with COUNT panels, running or
# not; sets LAUNCH_MS to the milliseconds from launch until its window is mapped.
launch() {
    local program=$1 count=$2 running=$3 title start
    local -a command
    if [ "$program" = kelvar ]; then
        settings_with "$count" "$([ "$running" = yes ] && echo -0.041667 || echo 0.041667)" \
            >"$E2E_DIR/kelvar.ini"
        command=(./kelvar)
        title=Kellomaro
    else
        command=("$BASELINE" "$count")
        title=Baseline
    fi
    start=$(now_us)
    (cd "$E2E_DIR" && exec env "${PROGRAM_ENV[@]}" "${command[@]}") >/dev/null 2>&1 &
    PROGRAM_PID=$!
    local deadline=$((SECONDS + E2E_WAIT_SECONDS))
    until MAIN_WINDOW=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) &&
        [ -n "$MAIN_WINDOW" ]; do
        ((SECONDS < deadline)) || fail "$program: no window within ${E2E_WAIT_SECONDS}s"
    done
    LAUNCH_MS=$(calc "($(now_us) - $start) / 1000")
}

finish() { stop_process PROGRAM_PID; }

rss_mib() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$PROGRAM_PID/status"; }

# CPU time of all the program's threads in nanoseconds.
cpu_ns() { cat /proc/"$PROGRAM_PID"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

record() { echo "$3" >>"$RESULTS/$1.$2"; }

# ---------------------------------------------------------------------------------------------
# Measurements

measure_start() {
    local program=$1 count=$2
    launch "$program" "$count" yes
    record "$program" "start$count" "$LAUNCH_MS"
    finish
}

measure_memory() {
    local program=$1 count=$2
    launch "$program" "$count" yes
    sleep "$SETTLE_SECONDS"
    record "$program" "rss$count" "$(rss_mib)"
    finish
}

measure_idle() {
    local program=$1 before after
    launch "$program" 10 yes
    sleep "$SETTLE_SECONDS"
    before=$(cpu_ns)
    sleep "$IDLE_SECONDS"
    after=$(cpu_ns)
    record "$program" idle "$(calc "($after - $before) / ($IDLE_SECONDS * 10000000)" 3)"
    finish
}

# Clicks Start/Stop of the first timer CLICKS times; each click starts or stops it and turns
# its caption red or green, and kelvar also saves the set. Records the median of the run.
measure_clicks() {
    local program=$1 count=$2 i colour file=- result file_ms screen_ms samples=()
    [ "$program" = kelvar ] && file=kelvar.ini
    launch "$program" "$count" no
    sleep 1
    xdotool mousemove 0 0
    for ((i = 0; i < CLICKS; i++)); do
        colour=$((i % 2 == 0 ? 0xFF0000 : 0x008000))
        result=$("$PROBE" "$MAIN_WINDOW" 0 48 57 25 "$E2E_DIR" "$file" "$(printf '%06X' "$colour")") ||
            fail "$program: the click probe got no answer"
        read -r file_ms screen_ms <<<"$result"
        if [ "$file_ms" = - ]; then
            samples+=("$screen_ms")
        else
            samples+=("$(calc "$file_ms > $screen_ms ? $file_ms : $screen_ms" 3)")
        fi
        sleep 0.2
    done
    record "$program" "click$count" "$(printf '%s\n' "${samples[@]}" | median)"
    finish
}

# ---------------------------------------------------------------------------------------------
# Report

summary() {
    local file=$RESULTS/$1.$2
    [ -s "$file" ] || { echo "-"; return; }
    printf '%s (%s-%s)' "$(median <"$file")" "$(sort -n "$file" | head -n 1)" "$(sort -n "$file" | tail -n 1)"
}

ratio() {
    [ -s "$RESULTS/baseline.$1" ] || { echo "-"; return; }
    calc "$(median <"$RESULTS/kelvar.$1") / $(median <"$RESULTS/baseline.$1")" 2
}

row() {
    local label=$1 key=$2 target=$3
    printf '| %s | %s | %s | %s | %s |\n' "$label" "$(summary kelvar "$key")" \
        "$(summary baseline "$key")" "$(ratio "$key")" "$target"
}

report() {
    echo
    echo "Machine: $(nproc) x $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)," \
        "load $(cut -d' ' -f1-3 /proc/loadavg) at the end; Xvfb $E2E_SCREEN;" \
        "settings on $(stat -f -c %T "$E2E_DIR"); $RUNS runs of $STARTS_PER_RUN starts each," \
        "idle over ${IDLE_SECONDS}s, $CLICKS clicks a run; median (min-max) over all samples" \
        "of start-up, over the runs otherwise."
    echo
    echo "| measure | kelvar median (min-max) | baseline median (min-max) | ratio | target |"
    echo "|---|---|---|---|---|"
    row "start-up, 1 timer (ms)" start1 "<= 1.3 x"
    row "start-up, 100 timers (ms)" start100 "<= 1.3 x"
    row "resident memory after 5 s, 1 timer (MiB)" rss1 "<= 1.2 x"
    row "resident memory after 5 s, 100 timers (MiB)" rss100 "<= 1.2 x"
    row "idle CPU, 10 running timers (% of one core)" idle "<= 1.5 x, < 0.5 %"
    row "click to saved and shown, 10 timers (ms)" click10 "< 5 ms"
    row "click to saved and shown, 100 timers (ms)" click100 "-"
}

# The first start of each program fills the disk cache and the font cache; it is not counted.
step "Warming up"
for program in kelvar baseline; do
    launch "$program" 100 yes
    finish
done
for ((run = 1; run <= RUNS; run++)); do
    step "Run $run of $RUNS"
    if ((run % 2)); then order=(kelvar baseline); else order=(baseline kelvar); fi
    # A start takes a fraction of a second: several a run steady the median.
    for ((start = 0; start < STARTS_PER_RUN; start++)); do
        for program in "${order[@]}"; do
            measure_start "$program" 1
            measure_start "$program" 100
        done
    done
    for program in "${order[@]}"; do
        measure_memory "$program" 1
        measure_memory "$program" 100
        measure_idle "$program"
        measure_clicks "$program" 10
        measure_clicks "$program" 100
    done
done
report
