#!/usr/bin/env bash
# Keys: F10 opens the menu for the panel holding the focus, F1 shows the About box, Alt+F4 asks
# first: Esc keeps the window, Return closes it and saves.
source "$(dirname "$0")/lib.sh"
begin_journey "${1:-}"

start_kelvar

# F10 opens the menu 20 pixels right of the window's left edge and 20 below the panel's top.
click 1 name
press F10
wait_for_menu
expect_popup_at 219,262
xdotool key a Return
wait_until_closed
expect_geometry 199,242,113,146

click 2 name
press F10
wait_for_menu
expect_popup_at 219,335
xdotool key d
wait_until_closed
expect_geometry 199,242,113,73

press F1
wait_for_window '^Information$'
xdotool key Return
wait_until_closed

# Cancelled, the question keeps the window open.
press alt+F4
wait_for_window '^Kellomaro$'
xdotool key Escape
wait_until_closed
# F1 answers only while the window is still there.
press F1
wait_for_window '^Information$'
xdotool key Return
wait_until_closed
expect_running
expect_no_file kelvar.ini

press alt+F4
wait_for_window '^Kellomaro$'
xdotool key Return
expect_exit
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=0
Paikka=199,242,113,73

[Timer1]
Time=0.000000
Name=uusi
Lock=0
INI
expect_no_file kelvar.log
