# Harness for the end-to-end journeys, sourced by each journey script. A journey drives its own
# copy of kelvar in its own X server (no window manager) and checks, byte for byte, the files
# that kelvar keeps beside itself. Usage from a journey: begin_journey "$1" (the built kelvar),
# then start_kelvar, actions and expectations; everything is stopped and removed on exit.
# E2E_DIR is the journey's scratch folder; kelvar and its files lie in KELVAR_DIR, which is
# E2E_DIR unless begin_journey was given a folder inside it.
#
# Every wait is a bounded poll. An expectation that polls for a file's content proves nothing
# when the file already held that content before the action, so a journey only polls for a
# state that differs from the one before, or first waits for a later visible effect (events are
# handled in order).

set -uo pipefail

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Bound of every single wait; the sanitizer build needs a few seconds to show its window.
E2E_WAIT_SECONDS=${E2E_WAIT_SECONDS:-30}
E2E_SCREEN=1280x1024x24

# A panel's size in the strip and the centres of its controls, relative to the panel.
PANEL_W=113
PANEL_H=73
declare -A CONTROL_X=([name]=56 [time]=40 [offtime]=104 [start]=28 [reset]=85)
declare -A CONTROL_Y=([name]=10 [time]=35 [offtime]=35 [start]=60 [reset]=60)

E2E_DIR=""
KELVAR_DIR=""
XVFB_PID=""
KELVAR_PID=""
MAIN_WINDOW=""
POPUP_WINDOW=""
FROZEN_CLOCK=""

# ---------------------------------------------------------------------------------------------
# Reporting and clean-up

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$E2E_DIR/kelvar.out" ]]; then
        echo "--- kelvar's own output:" >&2
        cat "$E2E_DIR/kelvar.out" >&2
    fi
    exit 1
}

skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}

# Stops the process whose id is in the named variable, if it still runs, and forgets it.
stop_process() {
    local -n pid=$1
    [[ -n "$pid" ]] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        local tries
        for ((tries = 0; tries < 40; tries++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
    pid=""
}

clean_up() {
    stop_process KELVAR_PID
    stop_process XVFB_PID
    [[ -n "$E2E_DIR" ]] && rm -rf "$E2E_DIR"
}

# Runs "$@" until it succeeds or E2E_WAIT_SECONDS run out; the status tells which.
poll() {
    local deadline=$((SECONDS + E2E_WAIT_SECONDS))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# ---------------------------------------------------------------------------------------------
# Setting up: a fresh folder with a copy of kelvar, and a private X server

# begin_journey KELVAR [FOLDER]: FOLDER, relative to the scratch folder, is where the copy of
# kelvar goes.
begin_journey() {
    local kelvar=${1:-} folder=${2:-}
    [[ -x "$kelvar" ]] || fail "usage: $0 path/to/kelvar (got '${kelvar}')"
    local tool
    for tool in Xvfb xdotool xwininfo; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kelvar-e2e-XXXXXX") || fail "cannot make a temporary folder"
    trap clean_up EXIT
    KELVAR_DIR=$E2E_DIR${folder:+/$folder}
    if ! mkdir -p "$KELVAR_DIR" || ! cp "$kelvar" "$KELVAR_DIR/kelvar"; then
        fail "cannot copy $kelvar to $KELVAR_DIR"
    fi
    mkdir -m 700 "$E2E_DIR/runtime"
    start_display
}

# Tries :100 upwards; a number whose socket or lock exists is taken. Another test may start a
# server on the same number at the same moment: the one whose process id stands in the lock
# file owns it, and the other moves on to the next number.
start_display() {
    local n
    for ((n = 100; n < 200; n++)); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        # -noreset: the server would otherwise reset, refusing connections for a moment,
        # whenever its last client (a probe of this harness) disconnects.
        Xvfb ":$n" -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset >"$E2E_DIR/xvfb.out" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        if wait_for_display "$n"; then
            return 0
        fi
        stop_process XVFB_PID
    done
    fail "no free X display between :100 and :199"
}

display_owned() {
    local lock_pid
    read -r lock_pid 2>/dev/null <"/tmp/.X$1-lock" || return 1
    [[ "$lock_pid" == "$XVFB_PID" ]]
}

wait_for_display() {
    local n=$1 deadline=$((SECONDS + E2E_WAIT_SECONDS))
    while kill -0 "$XVFB_PID" 2>/dev/null && ((SECONDS < deadline)); do
        if display_owned "$n" && xdotool getdisplaygeometry >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Writes the settings file kelvar will find at start; lines given on stdin, ended by CR LF.
write_settings() {
    sed 's/$/\r/' >"$KELVAR_DIR/kelvar.ini"
}

# Shows kelvar a wall clock that stands still at the given UTC moment, so that stored times and
# log lines come out exact. Needs libfaketime (Debian package faketime).
freeze_clock() {
    local library
    library=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n 1)
    [[ -n "$library" ]] || skip "libfaketime is not installed (Debian package faketime)"
    FROZEN_CLOCK=$1
    FAKETIME_LIBRARY=$library
}

# ---------------------------------------------------------------------------------------------
# Running kelvar

kelvar_environment() {
    # A copy beside the run, readable by the other user some runs start kelvar as, wherever
    # the checkout itself lies.
    cp "$E2E_HERE/lsan.supp" "$E2E_DIR/lsan.supp" && chmod 644 "$E2E_DIR/lsan.supp"
    local -a env=(
        QT_QPA_PLATFORM=xcb
        XDG_RUNTIME_DIR="$E2E_DIR/runtime"
        TZ=UTC
        LSAN_OPTIONS="suppressions=$E2E_DIR/lsan.supp:print_suppressions=0"
    )
    if [[ -n "$FROZEN_CLOCK" ]]; then
        # A sanitizer runtime must come first among the preloaded libraries.
        local asan
        asan=$(ldd "$KELVAR_DIR/kelvar" | awk '$1 ~ /^libasan/ { print $3 }')
        env+=(LD_PRELOAD="${asan:+$asan:}$FAKETIME_LIBRARY"
              FAKETIME="$FROZEN_CLOCK"
              FAKETIME_DONT_FAKE_MONOTONIC=1)
    fi
    printf '%s\n' "${env[@]}"
}

start_kelvar() {
    local -a env
    mapfile -t env < <(kelvar_environment)
    (cd "$KELVAR_DIR" && exec env -u WAYLAND_DISPLAY "${env[@]}" ./kelvar) >"$E2E_DIR/kelvar.out" 2>&1 &
    KELVAR_PID=$!
    poll main_window_shown || fail "window \"Kellomaro\" not shown within ${E2E_WAIT_SECONDS}s"
    kill -0 "$KELVAR_PID" 2>/dev/null || fail "kelvar ended before its window was shown"
}

# Also true when kelvar has ended, so that the wait stops at once.
main_window_shown() {
    kill -0 "$KELVAR_PID" 2>/dev/null || return 0
    MAIN_WINDOW=$(xdotool search --onlyvisible --name '^Kellomaro$' 2>/dev/null | head -n 1)
    [[ -n "$MAIN_WINDOW" ]]
}

kelvar_ended() { ! kill -0 "$KELVAR_PID" 2>/dev/null; }

# Waits until kelvar has ended by itself and checks that it ended cleanly (sanitizers included).
expect_exit() {
    poll kelvar_ended || fail "kelvar still runs ${E2E_WAIT_SECONDS}s after it was told to close"
    local status=0
    wait "$KELVAR_PID" || status=$?
    KELVAR_PID=""
    ((status == 0)) || fail "kelvar ended with status $status"
}

expect_running() {
    kill -0 "$KELVAR_PID" 2>/dev/null || fail "kelvar has ended"
    xdotool search --onlyvisible --name '^Kellomaro$' 2>/dev/null | grep -qx "$MAIN_WINDOW" ||
        fail "the window \"Kellomaro\" is no longer shown"
}

# ---------------------------------------------------------------------------------------------
# Acting

# Prints LEFT,TOP,WIDTH,HEIGHT of a window's outer frame.
geometry_of() {
    xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | paste -sd,
}

# Sets WIN_X, WIN_Y, WIN_W, WIN_H from the main window's outer frame.
read_geometry() {
    IFS=, read -r WIN_X WIN_Y WIN_W WIN_H < <(geometry_of "$MAIN_WINDOW")
    [[ -n "$WIN_H" ]] || fail "cannot read the geometry of the window"
}

# Two quick clicks on one spot make a double click, and a right double click opens no menu;
# successive clicks therefore alternate between two spots this far apart.
CLICK_JITTER=4
CLICK_COUNT=0

# click PANEL CONTROL [BUTTON]: PANEL counts from 1 along the strip; CONTROL is one of
# name, time, offtime, start, reset; BUTTON 1 is the left, 3 the right mouse button.
click() {
    local panel=$1 control=$2 button=${3:-1}
    local x=${CONTROL_X[$control]} y=${CONTROL_Y[$control]}
    CLICK_COUNT=$((CLICK_COUNT + 1))
    x=$((x + (CLICK_COUNT % 2 ? CLICK_JITTER : -CLICK_JITTER)))
    read_geometry
    # A strip wider than one panel lies side by side.
    if ((WIN_W > PANEL_W)); then
        x=$((x + (panel - 1) * PANEL_W))
    else
        y=$((y + (panel - 1) * PANEL_H))
    fi
    xdotool mousemove --window "$MAIN_WINDOW" "$x" "$y" click "$button"
}

# Types a name into PANEL's name field, replacing what it held.
type_name() {
    local panel=$1 name=$2
    click "$panel" name
    xdotool key ctrl+a type --delay 20 "$name"
}

# Keys for the main window. Without a window manager nobody gives the focus back to the
# window when a dialog closes, so it is given here.
press() {
    xdotool windowfocus --sync "$MAIN_WINDOW" key "$@"
}

# Visible windows besides the root and the main window: kelvar's menus and dialogs.
other_windows() {
    local root
    root=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx -e "$MAIN_WINDOW" -e "$((root))"
}

window_titled() {
    local title_pattern=$1 id
    for id in $(other_windows); do
        if xdotool getwindowname "$id" | grep -Eq "$title_pattern"; then
            POPUP_WINDOW=$id
            return 0
        fi
    done
    return 1
}

no_other_window() { [[ -z "$(other_windows)" ]]; }

# wait_for_window TITLE_PATTERN: sets POPUP_WINDOW to the menu or dialog that appeared.
wait_for_window() {
    poll window_titled "$1" || fail "no window titled /$1/ within ${E2E_WAIT_SECONDS}s"
}

wait_until_closed() {
    poll no_other_window || fail "menu or dialog still open: $(other_windows | xargs -r -n1 xdotool getwindowname)"
}

# menu PANEL KEY...: opens the popup menu with a right click on PANEL and presses the keys.
menu() {
    local panel=$1
    shift
    click "$panel" time 3
    choose_in_menu "$@"
}

# A menu has no title of its own, so any new window will do.
wait_for_menu() { wait_for_window '.*'; }

choose_in_menu() {
    wait_for_menu
    xdotool key "$@"
    wait_until_closed
}

# ---------------------------------------------------------------------------------------------
# Expecting

# expect_file NAME: waits until the file NAME beside kelvar holds exactly the lines on stdin,
# each ended by CR LF as kelvar writes them.
expect_file() {
    local name=$1 expected="$E2E_DIR/expected.$1"
    sed 's/$/\r/' >"$expected"
    poll cmp -s "$expected" "$KELVAR_DIR/$name" && return 0
    {
        echo "--- expected $name (cat -A):"
        cat -A "$expected"
        echo "--- actual $name (cat -A):"
        if [[ -e "$KELVAR_DIR/$name" ]]; then cat -A "$KELVAR_DIR/$name"; else echo "(no such file)"; fi
    } >&2
    fail "$name differs from the expected text"
}

expect_no_file() {
    local name=$1
    if [[ -e "$KELVAR_DIR/$name" ]]; then
        echo "--- unexpected $name (cat -A):" >&2
        cat -A "$KELVAR_DIR/$name" >&2
        fail "$name exists but should not"
    fi
}

geometry_is() {
    read_geometry
    [[ "$WIN_X,$WIN_Y,$WIN_W,$WIN_H" == "$1" ]]
}

# expect_geometry LEFT,TOP,WIDTH,HEIGHT of the main window's outer frame.
expect_geometry() {
    poll geometry_is "$1" || fail "window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H; expected $1 (left,top,width,height)"
}

# expect_popup_at LEFT,TOP: where the last menu or dialog opened.
expect_popup_at() {
    local left top
    IFS=, read -r left top _ < <(geometry_of "$POPUP_WINDOW")
    [[ "$left,$top" == "$1" ]] || fail "menu opened at $left,$top; expected $1"
}
