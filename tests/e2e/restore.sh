#!/usr/bin/env bash
# Restore: a hand-written settings file with a stopped, a running and a running "Off time" timer,
# comments, a foreign section and a section beyond the first gap comes back as three panels at
# the stored placement, and the next save writes the set back in its own form.
source "$(dirname "$0")/lib.sh"
begin_journey "${1:-}"
freeze_clock "2023-12-13 10:30:05"

# Left -1500 is stored relative to the right screen edge: 1280 - 1500 + 1000 = 780.
# Timer1 uses a decimal comma and a lower-case header, both accepted on reading.
write_settings <<'INI'
; written by hand
[Kellomaro]
Horizontal=1
Paikka=-1500,200,339,73

[timer1]
Time=1,5
Name=Reading
Lock=0

[Timer2]
; running without "Off time": the closed hours are not counted
Time=-0.250000
Name=Coding
Lock=0

[Timer3]
Time=45273.437500
Name=Meeting
Lock=1

[Printer]
Colour=blue

[Timer5]
Time=2.000000
Name=Beyond the gap
Lock=0
INI

start_kelvar
expect_geometry 780,200,339,73

menu 3 x
expect_exit
# Timer3 started 10:30:00 with "Off time": its start moment is kept as it was.
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=1
Paikka=-1500,200,339,73

[Timer1]
Time=1.500000
Name=Reading
Lock=0

[Timer2]
Time=-0.250000
Name=Coding
Lock=0

[Timer3]
Time=45273.437500
Name=Meeting
Lock=1
INI
expect_no_file kelvar.log
