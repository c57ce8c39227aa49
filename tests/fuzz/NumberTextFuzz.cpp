// The readers of number and clock texts and of separated fields, on any text: TextToInt,
// TextToReal, QuotedField, ParseClock, and the window placement text as ApplyPlacement reads it.
//
// Input layout: the last byte is the field separator, the byte before it the field number; the
// rest is the text.

#include "support/Clock.h"
#include "support/EkStrNum.h"
#include "support/EkString.h"
#include "support/EkTimes.h"
#include "tests/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvar {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kMostFields = 8;
// A stored placement field is cut to this many characters before it is read.
constexpr int32_t kPlacementFieldChars = 8;
// Elapsed days far beyond any timer's. From about 10^9 days on, the inexact power of ten
// behind the six decimals costs the last one: 1349209288 is written as 1349209287.999999.
constexpr double kStoredTimeLimit = 1e8;

// The clock that ParseClock falls back to: 12:34:56.780 on 13 December 2023, in UTC.
WallTime FixedNow() {
    const std::chrono::year_month_day date{std::chrono::year{2023}, std::chrono::month{12},
                                           std::chrono::day{13}};
    return std::chrono::sys_days{date} + 12h + 34min + 56s + 780ms;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// TextToInt's result by another road: after blanks and spaces an optional sign, then the
// longest run of leading digits whose value std::from_chars can hold in 32 bits.
int32_t ExpectedInteger(const std::string& s) {
    size_t pos = s.find_first_not_of(" \t");
    if (pos == std::string::npos) {
        return 0;
    }
    pos = s.find_first_not_of(' ', pos);
    if (pos == std::string::npos) {
        return 0;
    }
    const bool negative = s[pos] == '-';
    if (s[pos] == '-' || s[pos] == '+') {
        ++pos;
    }
    size_t end = pos;
    while (end < s.size() && IsDigit(s[end])) {
        ++end;
    }
    std::string digits = (negative ? "-" : "") + s.substr(pos, end - pos);
    while (digits.size() > (negative ? 1U : 0U)) {
        int32_t value = 0;
        const auto [last, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc{} && last == digits.data() + digits.size()) {
            return value;
        }
        digits.pop_back();
    }
    return 0;
}

void CheckTextToInt(const std::string& s) {
    const int32_t value = TextToInt(s);
    FuzzCheck(value == ExpectedInteger(s), "TextToInt reads the leading decimal number");
    FuzzCheck(TextToInt(IntToText(value)) == value, "TextToInt reads IntToText back");
}

// A stored "Time" is written with six decimals; reading such a text and writing it again
// gives the same text.
void CheckTextToReal(const std::string& s) {
    const double value = TextToReal(s);
    FuzzCheck(!std::isnan(value), "TextToReal never gives NaN");
    const std::string text = TrimBlanksLeft(s);
    if (value < 0) {
        FuzzCheck(!text.empty() && text[0] == '-', "only a leading minus makes a negative");
    }
    if (std::fabs(value) < kStoredTimeLimit) {
        const std::string written = RealAsText(1, 6, value);
        FuzzCheck(RealAsText(1, 6, TextToReal(written)) == written,
                  "a six-decimal text reads back to the same text: " + written);
    }
}

// Fields without quotes: split at each separator, a run of spaces being one separator when
// the separator is a space.
std::vector<std::string> PlainFields(const std::string& s, char sep) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != sep) {
            fields.back() += s[i];
            continue;
        }
        while (sep == ' ' && i + 1 < s.size() && s[i + 1] == ' ') {
            ++i;
        }
        fields.emplace_back();
    }
    return fields;
}

// Each field in double quotes with its own quotes doubled, as comma-separated files write them.
std::string QuotedList(const std::vector<std::string>& fields, char sep) {
    std::string list;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            list += sep;
        }
        list += '"';
        for (const char c : fields[i]) {
            list += c == '"' ? std::string(2, '"') : std::string(1, c);
        }
        list += '"';
    }
    return list;
}

// The text's NUL-separated parts, at most kMostFields of them.
std::vector<std::string> PartsOf(const std::string& s) {
    std::vector<std::string> parts(1);
    for (const char c : s) {
        if (c != '\0') {
            parts.back() += c;
        } else if (static_cast<int32_t>(parts.size()) < kMostFields) {
            parts.emplace_back();
        }
    }
    return parts;
}

void CheckQuotedField(const std::string& s, char sep, int32_t n) {
    const std::string field = QuotedField(s, sep, n);
    FuzzCheck(field.size() <= s.size(), "a field is no longer than its text");
    if (n < 1) {
        FuzzCheck(field.empty(), "a field number below 1 gives empty text");
    }
    if (s.find('"') == std::string::npos && n >= 1) {
        const std::vector<std::string> fields = PlainFields(s, sep);
        const std::string expected =
            n <= static_cast<int32_t>(fields.size()) ? fields[static_cast<size_t>(n - 1)] : "";
        FuzzCheck(field == expected, "an unquoted field is the text between separators");
    }
    if (sep == '"') {
        return;
    }
    const std::vector<std::string> parts = PartsOf(s);
    const std::string list = QuotedList(parts, sep);
    for (size_t i = 0; i < parts.size(); ++i) {
        FuzzCheck(QuotedField(list, sep, static_cast<int32_t>(i + 1)) == parts[i],
                  "a quoted field comes back whole");
    }
}

bool SameTime(const TClockTime& a, const TClockTime& b) {
    return a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second &&
           a.Hundredths == b.Hundredths;
}

void CheckParseClock(const std::string& s) {
    TClockTime now{};
    ReadClock(now);
    TClockTime parsed{};
    if (!ParseClock(s, parsed)) {
        FuzzCheck(SameTime(parsed, now), "an invalid clock text leaves the current time");
    } else {
        FuzzCheck(parsed.Hour < 24 && parsed.Minute < 60 && parsed.Second < 60 &&
                      parsed.Hundredths == 0,
                  "a valid clock text gives a time of day");
        const std::string text = ClockText(parsed);
        TClockTime again{};
        FuzzCheck(text.size() == 8 && ParseClock(text, again) && SameTime(again, parsed),
                  "the clock text of a parsed time parses to the same time");
    }
    FuzzCheck(ClockTextToKey(s).size() == 6, "a time key has six characters");
    TimeKeyText(s);
    DateKeyText(s);
}

// The four fields of a placement text as ApplyPlacement reads them; empty when a field does
// not look like a number, in which case nothing is applied.
std::vector<int32_t> PlacementNumbers(const std::string& placement) {
    std::vector<int32_t> numbers;
    for (int32_t i = 1; i <= 4; ++i) {
        const std::string field = CopyPart(QuotedField(placement, ',', i), 1, kPlacementFieldChars);
        if (!LooksNumeric(field)) {
            return {};
        }
        numbers.push_back(TextToInt(field));
    }
    return numbers;
}

// Any placement text reads without fault, and one the form writes reads back as written.
void CheckPlacement(const std::string& s, FuzzedDataProvider& numbers) {
    for (const int32_t number : PlacementNumbers(s)) {
        FuzzCheck(number >= -9999999 && number <= 99999999, "a placement field has 8 characters");
    }
    std::array<int32_t, 4> written{};
    std::string text;
    for (int32_t& number : written) {
        number = numbers.ConsumeIntegralInRange(-9999999, 99999999);
        text += (text.empty() ? "" : ",") + IntToText(number);
    }
    const std::vector<int32_t> read = PlacementNumbers(text);
    FuzzCheck(read == std::vector<int32_t>(written.begin(), written.end()),
              "a written placement reads back: " + text);
}

} // namespace
} // namespace kelvar

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    tzset();
    kelvar::SetWallClock(kelvar::FixedNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvar;
    FuzzedDataProvider input(data, size);
    const auto sep = input.ConsumeIntegral<char>();
    const auto n = input.ConsumeIntegralInRange<int32_t>(-1, kMostFields);
    const std::string s(reinterpret_cast<const char*>(data), input.remaining_bytes());
    CheckTextToInt(s);
    CheckTextToReal(s);
    CheckQuotedField(s, sep, n);
    CheckParseClock(s);
    FuzzedDataProvider numbers(data, size);
    CheckPlacement(s, numbers);
    return 0;
}
