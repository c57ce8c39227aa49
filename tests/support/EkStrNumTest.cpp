/*
 * Pins down the lenient number readers and the fixed-width real writer through table-driven cases.
 * Covered are digit and sign detection, leading-integer parsing that stops before overflow, real
 * parsing that accepts a comma or a dot and sums digits, and real formatting with a signed width
 * and a signed decimal count. The round-trip tests feed RealAsText output back through TextToReal
 * and demand the same text again, which ties the writer's rounding to the reader's summation. The
 * last group feeds long, repeated or non-text bytes to both readers and checks that the results
 * stay finite.
 */
#include "support/EkStrNum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvar {
namespace {

// Bytes 128..255 become negative when cast to char on signed-char platforms; the loop makes sure
// those are rejected as well as every ASCII non-digit.
TEST(IsDigitChar, AcceptsOnlyTheTenAsciiDigits) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool digit = byte >= '0' && byte <= '9';
        EXPECT_EQ(IsDigitChar(static_cast<char>(byte)), digit) << byte;
    }
}

TEST(LooksNumeric, WantsADigitFirstOrAfterOneSign) {
    // A sign counts only when a digit follows it at once, and anything after that first digit is
    // ignored. So "+5x" and "0abc" pass, while a leading blank, a leading dot or a second sign
    // fails.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"12", true},  {"5", true},   {"-5", true},   {"+5x", true},  {"0abc", true},
        {"x5", false}, {"-", false},  {"--5", false}, {" 5", false},  {"", false},
        {"+", false},  {"-x", false}, {".5", false},  {"\t5", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LooksNumeric(text), expected) << '"' << text << '"';
    }
}

TEST(TextToInt, ReadsTheLeadingDecimalNumber) {
    // Leading spaces and tabs are skipped, one optional sign is taken, and then digits are read up
    // to the first non-digit. Text without such digits gives 0, including "- 5", where the blank
    // after the sign ends the number.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"42", 42},
        {"  -17", -17},
        {"\t12abc", 12},
        {" \t \t12", 12},
        {"12 ", 12},
        {"3.7", 3},
        {"0012", 12},
        {"+5", 5},
        {"7-3", 7},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"- 5", 0},
        {"", 0},
        {" \t ", 0},
        {"-0", 0},
        // Decimal only: no hexadecimal prefixes.
        {"0x1F", 0},
        {"$10", 0},
        {"x10", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TextToInt(text), expected) << '"' << text << '"';
    }
}

TEST(TextToInt, StopsBeforeTheDigitThatWouldOverflow) {
    // Digits are taken while the value fits. The first digit that would overflow ends the number,
    // so "2147483648" keeps 214748364. "+21474836470" keeps ten digits because the last one would
    // push it past INT32_MAX. The negative side reaches INT32_MIN, one step beyond the positive
    // limit. Leading zeros never trigger the stop.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"2147483647", INT32_MAX},        {"-2147483648", INT32_MIN}, {"2147483648", 214748364},
        {"-2147483649", -214748364},      {"99999999999", 999999999}, {"+21474836470", 2147483647},
        {"000000000000000000000012", 12},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TextToInt(text), expected) << '"' << text << '"';
    }
}

TEST(TextToReal, ReadsLeniently) {
    // Only the first separator starts a fraction ("1.2.3" is 1.2, "1,000.5" is 1), and there is no
    // exponent ("1e5" is 1). Separators before any digit are passed over ("..5" is 0.5). Once an
    // integer digit is read, a second separator ends the number ("5,,5" is 5).
    const std::vector<std::pair<std::string, double>> cases = {
        {"12,5", 12.5},
        {"-0.25", -0.25},
        {"abc", 0},
        {"1.2.3", 1.2},
        {" 7", 7},
        {"+3", 3},
        {".5", 0.5},
        {",5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1,000.5", 1},
        // The digits are summed one by one, which gives this double rather than the nearest
        // one to 0.123456789; digits after the ninth are ignored.
        {"0.1234567891234", 0.12345678900000001},
        {"12 34", 12},
        {"\t-2,75x", -2.75},
        {"5,,5", 5},
        {".", 0},
        {",", 0},
        {"-", 0},
        {"- 5", 0},
        {"", 0},
        {"1e5", 1},
        // Each fraction digit is added in extended precision; a plain double sum ends one unit in
        // the last place lower.
        {"5937.282392732", 5937.2823927319996},
        {"..5", 0.5},
        {"+.", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TextToReal(text), expected) << '"' << text << '"';
    }
}

TEST(TextToReal, IgnoresFractionDigitsAfterTheNinth) {
    // The third check shows that the ninth fraction digit itself still counts; only the digits
    // after it are dropped.
    EXPECT_EQ(TextToReal("0.987654321999"), TextToReal("0.987654321"));
    EXPECT_EQ(TextToReal("-3.000000001999"), TextToReal("-3.000000001"));
    EXPECT_NE(TextToReal("3.000000001"), 3.0);
}

TEST(TextToReal, AccumulatesLongIntegerPartsInDoublePrecision) {
    // Each digit rounds the sum to double, so long texts land within a few units in the last
    // place of the nearest double, not on it.
    EXPECT_DOUBLE_EQ(TextToReal(std::string(20, '9')), 1e20);
    EXPECT_DOUBLE_EQ(TextToReal("12345678901234567890"), 12345678901234567890.0);
    // Three hundred zeros check that the long sum stays finite and close to 1e300 with a sign in
    // front.
    EXPECT_DOUBLE_EQ(TextToReal("-1" + std::string(300, '0')), -1e300);
}

// One RealAsText call and the exact text it must return.
struct TextCase {
    int32_t width, decimals;
    double value;
    std::string expected;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(RealAsText(c.width, c.decimals, c.value), c.expected)
            << "width " << c.width << ", decimals " << c.decimals << ", value " << c.value;
    }
}

TEST(RealAsText, WritesStoredTimesWithSixDecimals) {
    // Halves round away from zero on both signs ("0.0000005" gives "0.000001"). A result that
    // rounds to zero loses its minus sign ("-0.0000001" and -0.0 give "0.000000"). The 0.9999995
    // and 12.3456785 cases pin boundary results that any change to the rounding must keep.
    ExpectTexts({
        {1, 6, 0, "0.000000"},
        {1, 6, 0.5, "0.500000"},
        {1, 6, -0.5, "-0.500000"},
        {1, 6, 1.25, "1.250000"},
        {1, 6, 2, "2.000000"},
        {1, 6, 1.9999999, "2.000000"},
        {1, 6, -0.000001, "-0.000001"},
        {1, 6, 0.0000005, "0.000001"},
        {1, 6, -0.0000005, "-0.000001"},
        {1, 6, 0.0000004999, "0.000000"},
        {1, 6, -0.0000001, "0.000000"},
        {1, 6, -0.0000004999, "0.000000"},
        {1, 6, -0.0, "0.000000"},
        {1, 6, 0.9999995, "0.999999"},
        {1, 6, 12.3456785, "12.345678"},
        {1, 6, 0.0416666666666667, "0.041667"},
        {1, 6, 45678.5, "45678.500000"},
        {1, 6, 45678.123456789, "45678.123457"},
        {1, 6, -45678.123456789, "-45678.123457"},
        {1, 6, 1000000, "1000000.000000"},
    });
}

TEST(RealAsText, FollowsWidthAndDecimals) {
    // A positive width pads with spaces on the left, and a negative width pads with zeros, even in
    // front of a minus sign. A width shorter than the text never cuts it. Positive decimals give
    // fixed places, capped at eight (12 and INT32_MAX both give eight). A negative count -n gives
    // at most n places with trailing zeros dropped, and the point goes away for whole values.
    // INT32_MIN acts as at most eight places.
    ExpectTexts({
        {0, 0, 2.5, "3"},
        {0, 0, -2.5, "-3"},
        {3, 0, 0.4, "  0"},
        {-5, 2, 3.14159, "00003.14"},
        {5, 2, -3.14159, "   -3.14"},
        {-5, 2, -3.14159, "000-3.14"},
        {2, 3, -1.5, "-1.500"},
        {1, 12, 1.5, "1.50000000"},
        {1, -12, 1.5, "1.5"},
        {1, -8, 1.25, "1.25"},
        {1, -8, 1.0 / 3, "0.33333333"},
        {1, -3, 1.0 / 3, "0.333"},
        {-3, -2, 7, "007"},
        {1, -8, 7, "7"},
        {1, 2, -0.004, "0.00"},
        {1, 2, -0.005, "-0.01"},
        {1, 2, 1.005, "1.01"},
        {0, 2, 0.125, "0.13"},
        {0, 1, 0.25, "0.3"},
        {0, 1, -1, "-1.0"},
        {0, 1, 1, "1.0"},
        {0, 2, -0.0, "0.00"},
        {0, INT32_MAX, 1.5, "1.50000000"},
        {0, INT32_MIN, 1.5, "1.5"},
    });
}

// The decimals come out as a whole unit when the scaled value lands just below it; the
// integer part then moves one unit away from zero.
TEST(RealAsText, CarriesAWholeUnitOfDecimalsIntoTheIntegerPart) {
    // The -0.96 case with width 4 yields six characters, so a carried result is never cut back to
    // the width.
    ExpectTexts({
        {0, 1, 0.96, "1.0"},
        {0, 1, 9.96, "10.0"},
        {0, 1, -0.96, "-1.0"},
        {4, 1, -0.96, "  -1.0"},
        {0, 2, 0.999, "1.00"},
        {0, 2, -99.999, "-100.00"},
        {0, 6, 0.9999999, "1.000000"},
        {0, 6, -45677.9999999, "-45678.000000"},
    });
}

TEST(RealAsText, WritesWholeValuesExactlyForEveryDecimalCount) {
    // Whole values must come out exactly as IntToText plus a point and zeros for every decimal
    // count from 0 to 8; 99999999 checks that large values pick up no fractional noise.
    for (int32_t decimals = 0; decimals <= 8; ++decimals) {
        std::string zeros;
        if (decimals > 0) {
            zeros.append(".").append(static_cast<size_t>(decimals), '0');
        }
        for (int32_t whole : {0, 1, -1, 2, 9, -10, 365, 45000, -45000, 99999999}) {
            EXPECT_EQ(RealAsText(0, decimals, whole), IntToText(whole) + zeros)
                << whole << " with " << decimals << " decimals";
        }
    }
}

TEST(RealAsText, WritesIntegerPartsBeyond32BitsWith64Bits) {
    // Integer parts past the 32-bit range are written in full; 9e18 is still below the 64-bit
    // limit of about 9.22e18.
    ExpectTexts({
        {0, 0, 2147483648.0, "2147483648"},
        {0, 1, -2147483648.5, "-2147483648.5"},
        {1, 6, 3e9, "3000000000.000000"},
        {1, 6, -3e9, "-3000000000.000000"},
        {0, 0, 9e18, "9000000000000000000"},
    });
}

TEST(RealAsText, ThrowsForValuesItCannotWrite) {
    const double infinity = std::numeric_limits<double>::infinity();
    // 9.3e18 and 1e19 exceed the 64-bit integer range, so, like NaN and the infinities, they must
    // raise std::range_error. They must do so both on the six-decimal path and on the zero-decimal
    // path.
    const std::vector<double> values = {
        1e19,
        -1e19,
        9.3e18,
        infinity,
        -infinity,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::max(),
    };
    for (double value : values) {
        EXPECT_THROW(RealAsText(1, 6, value), std::range_error) << value;
        EXPECT_THROW(RealAsText(0, 0, value), std::range_error) << value;
    }
}

// Only the text has to be stable: written, read back and written again, it must match, even if the
// double read back differs from the original.
void ExpectStableRoundTrip(double value) {
    const std::string text = RealAsText(1, 6, value);
    EXPECT_EQ(RealAsText(1, 6, TextToReal(text)), text) << value;
}

// A stored time is written, read back at the next start and written again on the next save;
// the text must not drift.
TEST(RealAsText, SixDecimalTextsSurviveReadingBack) {
    // Covers whole and half days from -400 to 4000 and one-second fractions of a day. It then
    // takes every seventh second of a day, nudged by a ten-thousandth of a second, and its
    // negative counterparts.
    for (int32_t day = -400; day <= 4000; ++day) {
        ExpectStableRoundTrip(day);
        ExpectStableRoundTrip(day + 0.5);
        ExpectStableRoundTrip(day / 86400.0);
    }
    for (int32_t second = 0; second < 86400; second += 7) {
        ExpectStableRoundTrip(45000 + second / 86400.0 + 0.0001 / 86400.0);
        ExpectStableRoundTrip(-(45678 + second / 86400.0));
    }
    // A fixed seed makes the 10000 random values the same on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(20240307);
    std::uniform_real_distribution<double> below1e8(-1e8, 1e8);
    std::uniform_real_distribution<double> days(0, 50000);
    for (int i = 0; i < 5000; ++i) {
        ExpectStableRoundTrip(below1e8(random));
        ExpectStableRoundTrip(days(random));
    }
}

// TextToReal skips leading blanks, so a text padded to width 12 must read back exactly like the
// unpadded one. The value must lie within half a unit of the last written place, plus a tiny
// margin for binary rounding.
TEST(RealAsText, TextsOfWidthZeroOrMoreReadBackWithinHalfAUnit) {
    for (double value : {0.0, 3.14159, -3.14159, 45678.5, -0.96, 1.0 / 3, 123.456}) {
        for (int32_t decimals : {0, 1, 2, 6, 8}) {
            const double unpadded = TextToReal(RealAsText(0, decimals, value));
            EXPECT_EQ(TextToReal(RealAsText(12, decimals, value)), unpadded) << value;
            EXPECT_LE(std::fabs(unpadded - value), 0.5000001 * std::pow(10.0, -decimals))
                << value << " with " << decimals << " decimals";
        }
    }
    // Zeros in front of a minus sign hide the number from the reader.
    EXPECT_EQ(TextToReal(RealAsText(-5, 2, -3.14159)), 0);
}

TEST(NumberText, OddTextsNeverCrashAndStayFinite) {
    // The expected TextToInt result and, when known, the exact TextToReal result for one input.
    struct Case {
        std::string text;
        int32_t integer;
        std::optional<double> real; // empty: only finiteness is known
    };
    const std::vector<Case> cases = {
        {std::string(400, '9'), 999999999, {}},
        {"-" + std::string(400, '9'), -999999999, {}},
        {"9" + std::string(400, '0') + ".5", 900000000, {}},
        {std::string(400, '0') + "1", 1, 1},
        {"0." + std::string(400, '9'), 0, 0.999999999},
        {std::string(400, '.'), 0, 0},
        {std::string(400, ','), 0, 0},
        {std::string(200, '.') + "5" + std::string(200, ','), 0, 0.5},
        {".,.,.,.,.,.,5.,.,", 0, 0.5},
        {std::string(1000, ' ') + "12", 12, 12},
        {std::string(1000, '\t') + "-", 0, 0},
        {"--------5", 0, 0},
        {"++5", 0, 0},
        {std::string("\0\0\x01", 3), 0, 0},
        {"\xFF\x80\xE4", 0, 0},
    };
    for (const auto& c : cases) {
        const std::string shown = c.text.substr(0, 40);
        EXPECT_EQ(TextToInt(c.text), c.integer) << shown;
        const double real = TextToReal(c.text);
        EXPECT_TRUE(std::isfinite(real)) << shown;
        if (c.real) {
            EXPECT_EQ(real, *c.real) << shown;
        }
    }
}

TEST(NumberText, DigitsBeyondTheDoubleRangeEndTheNumber) {
    // 308 nines still fit in a double; the 309th would make it infinite.
    const double largest = TextToReal(std::string(308, '9'));
    EXPECT_GT(largest, 9e307);
    // Nines past the 308th are dropped rather than overflowing, and a sign and a trailing fraction
    // do not change that limit.
    EXPECT_EQ(TextToReal(std::string(400, '9')), largest);
    EXPECT_EQ(TextToReal("-" + std::string(400, '9') + ".5"), -largest);
}

} // namespace
} // namespace kelvar
