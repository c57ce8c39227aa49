# Harness of the reliability tests, sourced by each of them: the end-to-end harness
# (tests/e2e/lib.sh: a private X server, a copy of kelvar, clicks and waits) plus kelvar under
# strace with a fault at one chosen system call, the calls of one save or one log append found
# in a trace, error boxes, and mounts that are undone on exit.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# Every call that one save or one log append makes, as strace -f -e trace=%file,%desc showed
# them, less the memory and X traffic that the same sets hold.
SAVE_CALLS=newfstatat,faccessat,faccessat2,openat,fchmod,write,fdatasync,close,rename,fsync
SAVE_CALLS+=,read,getdents64,unlink,lseek
# A fault that lands outside the planned call (a start-up may make a few calls more or less than
# the one before) is moved by what that run showed and tried again, this many times in all.
ATTEMPTS=${ATTEMPTS:-8}

# Where kelvar runs and keeps its files: the journey's folder, or a mount made for the test.
KELVAR_HOME=""
# A command prefix for kelvar itself, such as setpriv to run it as another user.
RUN_AS=()
MOUNTS=()
FAILURES=0

begin_reliability() {
    begin_journey "$1"
    KELVAR_HOME=$E2E_DIR
    trap end_reliability EXIT
}

# KEEP_RELIABILITY_FILES=DIR keeps a copy of the journey's folder there, traces included.
end_reliability() {
    reap_kelvar
    [[ -n "${KEEP_RELIABILITY_FILES:-}" ]] && cp -r "$E2E_DIR" "$KEEP_RELIABILITY_FILES"
    local m
    for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null; done
    clean_up
}

# A failed check: counted and told, the test goes on; the script's end turns it into a failure.
check_failed() {
    echo "FAILED: $*" >&2
    FAILURES=$((FAILURES + 1))
}

finish() {
    ((FAILURES == 0)) || fail "$FAILURES checks failed"
    echo "PASSED: $*"
}

# Faults come from strace; without it, or where ptrace is not allowed, the test is skipped.
need_fault_injection() {
    command -v strace >/dev/null || skip "strace is not installed"
    strace -qq -o /dev/null -e trace=getpid -e inject=getpid:error=EPERM:when=1 true 2>/dev/null ||
        skip "strace cannot inject faults here"
}

# mount_tmpfs DIR OPTIONS
mount_tmpfs() {
    mkdir -p "$1" && mount -t tmpfs -o "$2" kelvar-test "$1" 2>"$E2E_DIR/mount.err" ||
        skip "cannot mount a tmpfs here: $(cat "$E2E_DIR/mount.err")"
    MOUNTS+=("$1")
}

# launch_kelvar [STRACE_OPTION...]: starts kelvar in KELVAR_HOME, under strace -f when options
# are given, and waits for its window. A kelvar that ends first (a fault at start-up) leaves
# MAIN_WINDOW empty.
launch_kelvar() {
    local -a env wrapper=() e
    mapfile -t env < <(kelvar_environment)
    # Files keep their real times even when the clock stands still: otherwise the font caches
    # look stale, are rebuilt at random, and no two start-ups make the same calls.
    [[ -n "$FROZEN_CLOCK" ]] && env+=(NO_FAKE_STAT=1)
    if (($#)); then
        # The environment goes to kelvar only; LeakSanitizer cannot run under ptrace. Without
        # address randomisation the sanitizers' own checks make the same calls on every run.
        wrapper=(setarch "$(uname -m)" --addr-no-randomize
            strace -f -qq "$@" -E ASAN_OPTIONS=detect_leaks=0)
        for e in "${env[@]}"; do wrapper+=(-E "$e"); done
        env=()
    fi
    MAIN_WINDOW=""
    (cd "$KELVAR_HOME" && exec env -u WAYLAND_DISPLAY "${env[@]}" "${wrapper[@]}" "${RUN_AS[@]}" \
        ./kelvar) >"$E2E_DIR/kelvar.out" 2>&1 &
    KELVAR_PID=$!
    poll main_window_shown || fail "window \"Kellomaro\" not shown within ${E2E_WAIT_SECONDS}s"
}

# Waits at most SECONDS for kelvar to end; true when it has.
ended_within() {
    local E2E_WAIT_SECONDS=$1
    poll kelvar_ended
}

# Stops a kelvar that a test does not close through its window (killed or left running).
# Under strace, KELVAR_PID is strace, which would let kelvar run on when stopped: its child,
# kelvar, goes first.
reap_kelvar() {
    local child
    if [[ -n "$KELVAR_PID" ]]; then
        for child in $(ps -o pid= --ppid "$KELVAR_PID" 2>/dev/null); do
            kill -KILL "$child" 2>/dev/null
        done
    fi
    stop_process KELVAR_PID
}

# The program's error report: a box titled like the main window, beside it.
error_box_shown() { window_titled '^Kellomaro$'; }

expect_error_box() {
    poll error_box_shown || { check_failed "$1: no error report shown"; return 1; }
}

# Answers the error report with its one button; nobody else gives it the focus.
dismiss_error_box() {
    xdotool windowfocus --sync "$POPUP_WINDOW" key Return
    wait_until_closed
}

# settings_file NAME: the file kelvar keeps beside itself.
settings_file() { echo "$KELVAR_HOME/kelvar.ini"; }

# Temporary files of the crash-safe save in KELVAR_HOME.
leftover_temps() { find "$KELVAR_HOME" -maxdepth 1 -name '.kelvar.ini.tmp-*' | wc -l; }

file_is() { cmp -s "$(settings_file)" "$1"; }
file_is_not() { ! cmp -s "$(settings_file)" "$1"; }

# The main thread's id in a trace: the smallest, as it came first. (A trace under strace -P need
# not begin with it.)
main_thread() { awk '$1 ~ /^[0-9]+$/ { print $1 }' "$1" | sort -n | head -n 1; }

# region_calls TRACE WHAT PRE [FILE]: "call rank on_file text" for every main-thread call of the
# first full save (WHAT=save) or the first log append (WHAT=log) in an strace -f -y log. Rank
# counts that call in the main thread from the start, as strace's when= does; on_file counts it
# among the calls on FILE only (by name or, thanks to -y, by descriptor), as when= does under
# strace -P FILE, and is "-" for a call on another file. The region starts at the main
# thread's call number PRE + 1 that names the file (the calls before are start-up's reads), so
# that a call killed on entry, which strace shows without its flags, is still found. A save ends
# when the settings document has read the file back twice (the placement's one-shot write
# reads it too); an append is open, write, close.
region_calls() {
    local file_re open_re opens
    case $2 in
    save) file_re='kelvar\.ini"' open_re='kelvar\.ini", O_RDONLY' opens=2 ;;
    log) file_re='kelvar\.log"' open_re='kelvar\.log"' opens=1 ;;
    esac
    awk -v file_re="$file_re" -v pre="$3" -v open_re="$open_re" -v opens="$opens" -v file="${4:-}" \
        -v main="$(main_thread "$1")" '
        $1 != main { next }
        {
            call = $2
            if (call !~ /^[a-z_0-9]+\(/) next
            sub(/\(.*/, "", call)
            rank[call]++
            on = "-"
            # strace -P does not see the second path of rename.
            if (file != "" && call != "rename" && (index($0, "\"" file "\"") || index($0, "<" file ">")))
                on = ++on_file[call]
            if (!inside && $0 ~ file_re && mentions++ == pre) inside = 1
            if (!inside) next
            print call, rank[call], on, substr($0, length($1) + 2, 100)
            if (call == "openat" && $0 ~ open_re && ++seen == opens) fd = $NF
            if (fd != "" && call == "close" && index($0, " close(" fd ")") > 0) exit
        }' "$1"
}

# How many main-thread calls name the settings file before the first save in a trace of a run
# without faults: the save starts with the look at the path that only saving makes.
reads_before_save() {
    awk -v main="$(main_thread "$1")" '
        $1 != main || $2 !~ /^[a-z_0-9]+\(/ || $0 !~ /kelvar\.ini"/ { next }
        /AT_SYMLINK_NOFOLLOW/ { print n; exit }
        { n++ }' "$1"
}

# The main thread's last call in a trace of a killed kelvar, as "call rank": where the kill hit.
killed_at() {
    awk -v main="$(main_thread "$1")" '
        $1 != main { next }
        $2 ~ /^[a-z_0-9]+\(/ { call = $2; sub(/\(.*/, "", call); rank[call]++; last = call " " rank[call] }
        END { print last }' "$1"
}

# The main thread's call that strace tampered with, as "call rank"; empty when none.
injected_at() {
    awk -v main="$(main_thread "$1")" '
        $1 != main { next }
        $2 ~ /^[a-z_0-9]+\(/ { call = $2; sub(/\(.*/, "", call); rank[call]++ }
        /\(INJECTED\)/ && $1 == main { print call, rank[call]; exit }' "$1"
}

# A plan of faults: REGION (save or log), PRE and FILE for region_calls, and CALLS, "call rank
# on_file" for each call of the region in a run without faults. Runs write their trace to
# $WORK/run.
REGION=save
PRE=0
FILE=""
CALLS=()
# Every trace names the file behind each descriptor.
TRACE=(-y -e trace="$SAVE_CALLS")

# plan_calls TRACE: CALLS from a trace of a run without faults.
plan_calls() {
    mapfile -t CALLS < <(region_calls "$1" "$REGION" "$PRE" "$FILE" | awk '{ print $1, $2, $3 }')
    ((${#CALLS[@]} > 0)) || fail "no $REGION found in the reference trace"
}

# planned_rank J: the planned rank of call J.
planned_rank() {
    local call rank
    read -r call rank _ <<<"${CALLS[$1]}"
    echo "$rank"
}

# next_rank J RANK LANDED: the rank to try next for the planned call J (0-based) after a run
# whose fault, set at RANK, landed at LANDED ("call rank") instead, or never came (LANDED
# empty). Calls on other files than FILE are counted among all the main thread's calls, and a
# start-up may make one or two more or less of them than the plan's. When the run's trace
# shows call J, its rank there is the best guess; when the fault came earlier inside the
# region, the shift is the one at that call; before it, one more.
next_rank() {
    local j=$1 rank=$2 landed=$3 seen pos
    mapfile -t seen < <(region_calls "$WORK/run" "$REGION" "$PRE" | awk '{ print $1, $2 }')
    if ((${#seen[@]} > j + 1)) || [[ -z "$landed" && ${#seen[@]} > j ]]; then
        echo "${seen[j]#* }"
        return
    fi
    pos=$(printf '%s\n' "${seen[@]}" | awk -v l="$landed" '$0 == l { print NR - 1; exit }')
    if [[ -n "$landed" && -n "$pos" ]]; then
        echo $(($(planned_rank "$j") + ${landed#* } - $(planned_rank "$pos")))
    elif [[ -n "$landed" ]]; then
        echo $((rank + 1))
    else
        echo $((rank - 1))
    fi
}

# kill_at_call J PREPARE ACT JUDGE: kills kelvar at the planned call J (0-based): PREPARE sets
# the files up, ACT makes kelvar do what the region belongs to, JUDGE CONTEXT checks the files
# after a kill that landed elsewhere. A call on FILE is counted among the calls on FILE alone
# (strace -P), which start-up makes the same number of times on every run; another call among
# all the main thread's calls, with a new guess after each miss. KILLED_AT tells the call and
# its rank. False when no attempt hit the call.
kill_at_call() {
    local j=$1 prepare=$2 act=$3 judge=$4 call rank on_file attempt
    local -a only=()
    read -r call rank on_file <<<"${CALLS[j]}"
    if [[ $on_file != - ]]; then
        only=(-P "$FILE")
        rank=$on_file
    fi
    for ((attempt = 1; attempt <= ATTEMPTS; attempt++)); do
        $prepare
        launch_kelvar -o "$WORK/run" "${only[@]}" "${TRACE[@]}" -e inject="$call:signal=KILL:when=$rank"
        [[ -n "$MAIN_WINDOW" ]] && $act
        if ! ended_within 10; then
            reap_kelvar
            ((${#only[@]})) || rank=$(next_rank "$j" "$rank" "")
            continue
        fi
        wait "$KELVAR_PID" 2>/dev/null
        KELVAR_PID=""
        if [[ "$(killed_at "$WORK/run")" == "$call $rank" ]] && { ((${#only[@]})) ||
            [[ $(region_calls "$WORK/run" "$REGION" "$PRE" | wc -l) == $((j + 1)) ]]; }; then
            KILLED_AT="$call #$rank${only:+ on the file}, attempt $attempt"
            return 0
        fi
        echo "  attempt $attempt for call $((j + 1)) missed: killed at $(killed_at "$WORK/run")," \
            "$($judge "kill at $call #$rank, outside the region")"
        ((${#only[@]})) || rank=$(next_rank "$j" "$rank" "$(killed_at "$WORK/run")")
    done
    return 1
}

# settings_of_size BYTES TIMERS: a settings file of exactly BYTES bytes (a comment line pads it)
# holding TIMERS stopped timers whose names make kelvar's own save about as long. Below the
# smallest such file, BYTES comment characters.
settings_of_size() {
    local bytes=$1 timers=$2 name_chars body pad i
    name_chars=$(((bytes - 120 * timers) / timers))
    ((name_chars < 1)) && name_chars=1
    body=$({
        printf '[Kellomaro]\r\nHorizontal=0\r\n'
        for ((i = 1; i <= timers; i++)); do
            printf '\r\n[Timer%d]\r\nTime=0.500000\r\nName=' "$i"
            head -c "$name_chars" /dev/zero | tr '\0' "$(printf "\\x$(printf %x $((96 + i)))")"
            printf '\r\nLock=0\r\n'
        done
    } | base64 -w0)
    pad=$((bytes - $(printf '%s' "$body" | base64 -d | wc -c) - 3))
    if ((pad < 0)); then
        head -c "$bytes" /dev/zero | tr '\0' ';'
        return
    fi
    printf ';'
    head -c "$pad" /dev/zero | tr '\0' '-'
    printf '\r\n'
    printf '%s' "$body" | base64 -d
}
