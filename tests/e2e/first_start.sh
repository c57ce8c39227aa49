#!/usr/bin/env bash
# First start without a settings file, then "E&xit" from the menu: one stopped panel "uusi" at
# the window's design position, written back as the complete settings file; no reset log.
source "$(dirname "$0")/lib.sh"
begin_journey "${1:-}"

start_kelvar
expect_geometry 199,242,113,73
expect_no_file kelvar.ini

menu 1 x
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
