#pragma once
// Text routines on 8-bit Windows-1252 text with 1-based positions.

#include <cstdint>
#include <string>

namespace kelvar {

// Upper-case letters in positions 1..42, their lower-case partners in 43..84:
// A-Z, eight accented letters in Latin-1, the same eight in code page 437.
extern const std::string NationalLetters;
// Half the length of NationalLetters, fixed before any routine runs.
extern const int32_t NationalHalf;

std::string UpperNational(const std::string& s);
void UpperNationalInPlace(std::string& s);
bool SameNational(const std::string& a, const std::string& b);
std::string RepeatChar(char c, int32_t count);
std::string PadText(const std::string& s, char fill, int32_t width);
std::string TrimBlanksLeft(const std::string& s);
std::string CopyPart(const std::string& s, int32_t pos, int32_t len);
bool FindText(int32_t& pos, const std::string& sought, const std::string& searched, int32_t count,
              int32_t start, bool exact);
std::string QuotedField(const std::string& s, char sep, int32_t n);

} // namespace kelvar
