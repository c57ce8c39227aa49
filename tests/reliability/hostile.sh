#!/usr/bin/env bash
# Hostile settings files: hostile.sh KELVAR CASE... (no case: every one). Each file is started,
# used for 2 s (a Start click, ticks) and closed, then started and closed again. Wanted: no
# crash and no sanitizer report (a clean exit), no hang (every wait is bounded), no error box,
# the window on the screen, and the file the first run wrote read back unchanged by the second.
source "$(dirname "$0")/lib.sh"
begin_reliability "${1:-}"
shift
freeze_clock "2023-12-13 10:30:05"
SCREEN_W=${E2E_SCREEN%%x*}
SCREEN_H=${E2E_SCREEN#*x}
SCREEN_H=${SCREEN_H%%x*}
CASES=(random time_huge time_minus_huge time_nan time_big long_line ctrl_z cr_only lf_only
    many_timers placement_text placement_far horizontal_big nul_in_name)

# The lines of a plain file: a running and a stopped timer. A case changes one line of it.
plain_lines() {
    printf '%s\n' '[Kellomaro]' 'Horizontal=0' 'Paikka=199,242,113,146' '' '[Timer1]' \
        'Time=-0.250000' 'Name=Running' 'Lock=0' '' '[Timer2]' 'Time=0.500000' 'Name=Stopped' 'Lock=0'
}

crlf() { sed 's/$/\r/'; }

# with_line PATTERN REPLACEMENT: the plain file with the first line matching PATTERN replaced.
with_line() {
    plain_lines | awk -v p="$1" -v r="$2" '!done && $0 ~ p { print r; done = 1; next } { print }' | crlf
}

# Bytes that are the same on every run: bash's generator with a fixed seed.
random_bytes() {
    local i
    RANDOM=8
    for ((i = 0; i < 4096; i++)); do
        printf "\\x$(printf %02x $((RANDOM % 256)))"
    done
}

hostile_file() {
    case $1 in
    random) random_bytes ;;
    time_huge) with_line '^Time=-0.25' 'Time=1e300' ;;
    time_minus_huge) with_line '^Time=-0.25' 'Time=-1e300' ;;
    time_nan) with_line '^Time=-0.25' 'Time=nan' ;;
    time_big) with_line '^Time=-0.25' 'Time=99999999999' ;;
    long_line)
        plain_lines | while IFS= read -r line; do
            if [[ $line == Name=Running ]]; then
                printf 'Name=%s\r\n' "$(head -c 999995 /dev/zero | tr '\0' x)"
            else
                printf '%s\r\n' "$line"
            fi
        done
        ;;
    ctrl_z) plain_lines | crlf | sed '7s/$/\x1a/' ;;
    cr_only) plain_lines | tr '\n' '\r' ;;
    lf_only) plain_lines ;;
    many_timers)
        printf '[Kellomaro]\r\nHorizontal=0\r\n'
        for ((i = 1; i <= 500; i++)); do
            printf '\r\n[Timer%d]\r\nTime=%d.000000\r\nName=T%d\r\nLock=0\r\n' "$i" "$i" "$i"
        done
        ;;
    placement_text) with_line '^Paikka=' 'Paikka=abc' ;;
    placement_far) with_line '^Paikka=' 'Paikka=-99999999,-99999999,0,0' ;;
    horizontal_big) with_line '^Horizontal=' 'Horizontal=99999999999999' ;;
    nul_in_name) with_line '^Name=Stopped' 'Name=Sto@pped' | sed 's/@/\x00/' ;;
    *) fail "no such case: $1" ;;
    esac
}

on_screen() {
    read_geometry
    ((WIN_X < SCREEN_W && WIN_Y < SCREEN_H && WIN_X + WIN_W > 0 && WIN_Y + WIN_H > 0))
}

# run_once CONTEXT SECONDS [click]: starts kelvar on the file as it stands, lets it tick for
# SECONDS (after a Start click on the first timer when asked), closes it.
run_once() {
    local context=$1 seconds=$2 action=${3:-}
    launch_kelvar
    [[ -n "$MAIN_WINDOW" ]] || { check_failed "$context: kelvar ended at start"; return 1; }
    if on_screen; then
        [[ $action == click ]] && click 1 start
    else
        check_failed "$context: the window is off the screen at $WIN_X,$WIN_Y"
    fi
    sleep "$seconds"
    if [[ -n "$(other_windows)" ]]; then
        check_failed "$context: an error box or another window is shown"
        return 1
    fi
    # Keys work wherever the window is: F10 opens the menu, "x" is Exit.
    press F10
    choose_in_menu x
    expect_exit
}

for name in "${@:-${CASES[@]}}"; do
    hostile_file "$name" >"$E2E_DIR/kelvar.ini"
    run_once "$name, first run" 2 click || { reap_kelvar; continue; }
    cp "$E2E_DIR/kelvar.ini" "$E2E_DIR/first"
    run_once "$name, second run" 1 || { reap_kelvar; continue; }
    cmp -s "$E2E_DIR/kelvar.ini" "$E2E_DIR/first" ||
        check_failed "$name: the second run did not read back what the first wrote"
    echo "$name: two runs, no error, window on screen, file read back ($(wc -c <"$E2E_DIR/first") bytes)"
done
finish "hostile settings files: ${*:-${CASES[*]}}"
