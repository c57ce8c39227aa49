#pragma once
// The program's text is 8-bit Windows-1252; Qt's is Unicode. Every crossing goes through here.

#include <QString>
#include <string>

namespace kelvar {

// Every byte maps to one character, so any byte string survives a round trip.
QString ToQString(const std::string& ansi);

// A character the code page lacks becomes "?".
std::string ToAnsi(const QString& text);

} // namespace kelvar
