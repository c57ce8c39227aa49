#pragma once
// Numbers as text and back: lenient reading, fixed-decimal writing with "." as separator.

#include <cstdint>
#include <string>

namespace kelvar {

bool IsDigitChar(char c);
bool LooksNumeric(const std::string& s);
int32_t TextToInt(const std::string& s);
double TextToReal(const std::string& s);
// Throws std::range_error for a value that is not finite or whose integer part passes 64 bits.
std::string RealAsText(int32_t width, int32_t decimals, double x);
std::string IntToText(int32_t v);
std::string PaddedInt(int32_t v, int32_t width);

} // namespace kelvar
