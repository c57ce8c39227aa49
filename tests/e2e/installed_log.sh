#!/usr/bin/env bash
# A per-user install: kelvar in ~/.local/bin, a path whose folder ".local" holds a dot. The
# reset log must still lie beside the program, named after it, and nowhere above it.
source "$(dirname "$0")/lib.sh"
begin_journey "${1:-}" home/.local/bin
freeze_clock "2023-12-13 10:30:05"

write_settings <<'INI'
[Timer1]
Time=0.250000
Name=Coding
Lock=0
INI
start_kelvar
click 1 reset
expect_file kelvar.log <<'LOG'
Timer1 Coding                   : 13.12.2023 10:30:05 / 0 06:00:00
LOG
[[ ! -e "$E2E_DIR/home/.log" ]] || fail "a log was also written to ~/.log"

menu 1 x
expect_exit
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=0
Paikka=199,242,113,73

[Timer1]
Time=0.000000
Name=Coding
Lock=0
INI
