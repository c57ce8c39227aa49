# Installs the menu entry with Exec naming the installed kelvar by its full path: kelvar keeps
# its settings beside itself, so the menu must start that very copy, whatever PATH holds.
# Expects KELVAR_DESKTOP_SOURCE; runs at install time, when the prefix is final.

set(binary "${CMAKE_INSTALL_PREFIX}/bin/kelvar")
if(binary MATCHES "^[A-Za-z0-9/._+-]+$")
  set(exec "${binary}")
else()
  # A quoted Exec argument escapes " ` $ \ with a backslash, and the value itself doubles
  # every backslash; % is doubled in any case.
  string(REPLACE "\\" "\\\\\\\\" exec "${binary}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(exec "\"${exec}\"")
endif()

file(READ "${KELVAR_DESKTOP_SOURCE}" entry)
# A plain replacement: a regular expression's replacement text would eat the backslashes.
string(REGEX MATCH "\nExec=[^\n]*" exec_line "${entry}")
string(REPLACE "${exec_line}" "\nExec=${exec}" entry "${entry}")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/kelvar.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
