#include "support/EkStrNum.h"

#include "support/EkNumber.h"
#include "support/EkString.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace kelvar {

namespace {

// Written texts use "." whatever the locale, so stored files read the same everywhere.
constexpr char DecimalSeparator = '.';
constexpr int32_t MostDecimals = 8;
constexpr int32_t MostFractionDigits = 9;
constexpr int64_t Int32Magnitude = 2147483648;
// 2^63: the first magnitude outside the signed 64-bit range.
constexpr double Int64Limit = 9223372036854775808.0;

bool IsSignChar(char c) {
    return c == '-' || c == '+';
}

bool IsSeparatorChar(char c) {
    return c == '.' || c == ',';
}

int32_t DigitValue(char c) {
    return c - '0';
}

// Optional spaces, a sign and decimal digits; reading stops at the first character that does
// not fit that pattern, or at the digit that would take the value past 32 bits.
int32_t LeadingDecimal(const std::string& s) {
    size_t pos = s.find_first_not_of(' ');
    if (pos == std::string::npos) {
        return 0;
    }
    const bool negative = s[pos] == '-';
    if (IsSignChar(s[pos])) {
        ++pos;
    }
    const int64_t limit = negative ? Int32Magnitude : Int32Magnitude - 1;
    int64_t magnitude = 0;
    for (; pos < s.size() && IsDigitChar(s[pos]); ++pos) {
        const int64_t next = magnitude * 10 + DigitValue(s[pos]);
        if (next > limit) {
            break;
        }
        magnitude = next;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// Sums run in extended precision and are rounded to double after each digit, so a text reads
// to the same double on every build.
double WithIntegerDigit(double value, char digit) {
    return static_cast<double>(10.0L * value + DigitValue(digit));
}

double WithFractionDigit(double value, char digit, int32_t place) {
    return static_cast<double>(value +
                               static_cast<long double>(DigitValue(digit)) / IntPower(10, place));
}

// A separator opens the fraction only next to a digit, so a lone "." or "-." reads as 0.
bool OpensFraction(const std::string& s, size_t pos, size_t first) {
    const bool digitBefore = pos > first && IsDigitChar(s[pos - 1]);
    const bool digitAfter = pos + 1 < s.size() && IsDigitChar(s[pos + 1]);
    return digitBefore || digitAfter;
}

int32_t EffectiveDecimals(int32_t decimals, double x) {
    if (decimals > MostDecimals) {
        return MostDecimals;
    }
    if (decimals >= 0) {
        return decimals;
    }
    return MinInt(-std::max(decimals, -MostDecimals), DecimalsNeeded(x));
}

int64_t WholePartOf(double rounded) {
    const double whole = std::trunc(rounded);
    if (!(whole >= -Int64Limit && whole < Int64Limit)) {
        throw std::range_error("RealAsText: integer part outside the 64-bit range");
    }
    return static_cast<int64_t>(whole);
}

// The fraction is taken to one guard digit more than needed and rounded; the guard digit is
// then dropped by truncation. A result of d + 1 digits means the decimals made a whole unit.
std::string DecimalDigits(int32_t decimals, double fraction) {
    const int64_t scale = RoundAway(RealPower(10, decimals + 1));
    const int64_t guarded = RoundAway(static_cast<long double>(scale) * fraction);
    return PaddedInt(static_cast<int32_t>(std::llabs(guarded) / 10), decimals);
}

std::string WholeText(int64_t whole) {
    if (whole >= INT32_MIN && whole <= INT32_MAX) {
        return IntToText(static_cast<int32_t>(whole));
    }
    return std::to_string(whole);
}

// The width counts the integer part only; the decimals and the separator come on top.
std::string FilledToWidth(const std::string& text, int32_t width, int32_t decimals) {
    const int64_t total = std::llabs(int64_t{width}) + (decimals > 0 ? decimals + 1 : 0);
    const int64_t missing = total - static_cast<int64_t>(text.size());
    if (missing <= 0) {
        return text;
    }
    return std::string(static_cast<size_t>(missing), width < 0 ? '0' : ' ') + text;
}

} // namespace

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

bool LooksNumeric(const std::string& s) {
    if (!s.empty() && IsDigitChar(s[0])) {
        return true;
    }
    return s.size() >= 2 && IsSignChar(s[0]) && IsDigitChar(s[1]);
}

int32_t TextToInt(const std::string& s) {
    return LeadingDecimal(TrimBlanksLeft(s));
}

double TextToReal(const std::string& s) {
    const std::string text = TrimBlanksLeft(s);
    const bool hasSign = !text.empty() && IsSignChar(text[0]);
    const int32_t sign = hasSign && text[0] == '-' ? -1 : 1;
    const size_t first = hasSign ? 1 : 0;
    double value = 0;
    int32_t fractionDigits = 0;
    bool inFraction = false;
    for (size_t pos = first; pos < text.size() && fractionDigits < MostFractionDigits; ++pos) {
        const char c = text[pos];
        if (IsDigitChar(c) && inFraction) {
            value = WithFractionDigit(value, c, ++fractionDigits);
        } else if (IsDigitChar(c)) {
            // A digit that would overflow the double ends the number, as in TextToInt.
            const double next = WithIntegerDigit(value, c);
            if (!std::isfinite(next)) {
                break;
            }
            value = next;
        } else if (IsSeparatorChar(c) && !inFraction) {
            inFraction = OpensFraction(text, pos, first);
        } else {
            break;
        }
    }
    return sign * value;
}

std::string RealAsText(int32_t width, int32_t decimals, double x) {
    if (!std::isfinite(x)) {
        throw std::range_error("RealAsText: value is not finite");
    }
    const int32_t d = EffectiveDecimals(decimals, x);
    const double rounded = RoundToDecimals(d, x);
    int64_t whole = WholePartOf(rounded);
    std::string digits;
    if (d > 0) {
        digits = DecimalDigits(d, rounded - static_cast<double>(whole));
        if (static_cast<int32_t>(digits.size()) > d) {
            whole += rounded < 0 ? -1 : 1;
            digits.erase(0, 1);
        }
    }
    std::string text = WholeText(whole);
    if (d > 0) {
        text += DecimalSeparator + digits;
    }
    // A value that rounds to zero from below keeps its sign; negative zero does not.
    if (whole == 0 && rounded < 0) {
        text.insert(0, 1, '-');
    }
    return FilledToWidth(text, width, d);
}

} // namespace kelvar
