#!/usr/bin/env bash
# Switching: starting an unlocked timer stops the other unlocked one and saves the whole set;
# a locked timer runs on and saves only its own record; Reset logs the elapsed time once.
# The clock stands still, so a running timer is saved with exactly its elapsed time, negative.
source "$(dirname "$0")/lib.sh"
begin_journey "${1:-}"
freeze_clock "2023-12-13 10:30:05"

write_settings <<'INI'
; kept until the first full save
[Kellomaro]
Horizontal=0

[Timer1]
Time=0.250000
Name=Coding
Lock=0

[Timer2]
Time=1.500000
Name=Meeting
Lock=0

[Timer3]
Time=0.125000
Name=Break
Lock=1
INI

start_kelvar
expect_geometry 199,242,113,219

# A locked timer's Start writes its own record into the file as it stands.
click 3 start
expect_file kelvar.ini <<'INI'
; kept until the first full save
[Kellomaro]
Horizontal=0

[Timer1]
Time=0.250000
Name=Coding
Lock=0

[Timer2]
Time=1.500000
Name=Meeting
Lock=0

[Timer3]
Time=-0.125000
Name=Break
Lock=1
INI

click 1 start
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=0
Paikka=199,242,113,219

[Timer1]
Time=-0.250000
Name=Coding
Lock=0

[Timer2]
Time=1.500000
Name=Meeting
Lock=0

[Timer3]
Time=-0.125000
Name=Break
Lock=1
INI

click 2 start
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=0
Paikka=199,242,113,219

[Timer1]
Time=0.250000
Name=Coding
Lock=0

[Timer2]
Time=-1.500000
Name=Meeting
Lock=0

[Timer3]
Time=-0.125000
Name=Break
Lock=1
INI

# Reset of the stopped timer logs what its label showed, then zeroes it.
click 1 reset
expect_file kelvar.log <<'LOG'
Timer1 Coding                   : 13.12.2023 10:30:05 / 0 06:00:00
LOG
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=0
Paikka=199,242,113,219

[Timer1]
Time=0.000000
Name=Coding
Lock=0

[Timer2]
Time=-1.500000
Name=Meeting
Lock=0

[Timer3]
Time=-0.125000
Name=Break
Lock=1
INI

# A second Reset has nothing to log. Stopping Timer2 afterwards shows that it was handled.
click 1 reset
click 2 start
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=0
Paikka=199,242,113,219

[Timer1]
Time=0.000000
Name=Coding
Lock=0

[Timer2]
Time=1.500000
Name=Meeting
Lock=0

[Timer3]
Time=-0.125000
Name=Break
Lock=1
INI
expect_file kelvar.log <<'LOG'
Timer1 Coding                   : 13.12.2023 10:30:05 / 0 06:00:00
LOG

# Reset of the running locked timer logs it and lets it run on from zero.
click 3 reset
expect_file kelvar.log <<'LOG'
Timer1 Coding                   : 13.12.2023 10:30:05 / 0 06:00:00
Timer3 Break                    : 13.12.2023 10:30:05 / 0 03:00:00
LOG
menu 1 x
expect_exit
