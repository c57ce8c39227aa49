#!/usr/bin/env bash
# Menu: "&Add", "&Lock timer", "&Delete", "Change direction" and "E&xit" from the popup menu,
# seen in the window's size at once and in the settings file written at exit.
source "$(dirname "$0")/lib.sh"
begin_journey "${1:-}"

start_kelvar
expect_geometry 199,242,113,73

# "&Add" shares its mnemonic with "&About": the key selects, Return chooses.
menu 1 a Return
expect_geometry 199,242,113,146
menu 2 a Return
expect_geometry 199,242,113,219
type_name 1 Alpha
type_name 2 Beta
type_name 3 Gamma

# Lock the third; lock and unlock the first again.
menu 3 l
menu 1 l
menu 1 l

menu 2 d
expect_geometry 199,242,113,146

# "Change direction" has no mnemonic: it is the fourth item.
menu 1 Down Down Down Down Return
expect_geometry 199,242,226,73

# Nothing above saved anything; exit saves the whole set.
expect_no_file kelvar.ini
menu 2 x
expect_exit
expect_file kelvar.ini <<'INI'
[Kellomaro]
Horizontal=1
Paikka=199,242,226,73

[Timer1]
Time=0.000000
Name=Alpha
Lock=0

[Timer2]
Time=0.000000
Name=Gamma
Lock=1
INI
expect_no_file kelvar.log
