// ElapsedText on any double: the bit pattern of the first eight bytes, and the value a stored
// "Time" text of the whole input reads as. Only std::range_error may come out, exactly for the
// values outside its range; every text shows the value's completed units.

#include "panel/KelvarF.h"
#include "support/EkStrNum.h"
#include "tests/fuzz/FuzzCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvar {
namespace {

constexpr double kSecondsPerDay = 86400;

struct TFields {
    int64_t Days = 0;
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
};

bool ReadNumber(std::string_view text, int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// A field of at least two characters, as PaddedInt writes it, and its value.
bool ReadField(std::string_view text, int32_t& value) {
    int64_t wide = 0;
    if (text.size() < 2 || !ReadNumber(text, wide)) {
        return false;
    }
    value = static_cast<int32_t>(wide);
    return true;
}

// "days hh:mm:ss"; false when the text has another shape.
bool Parse(const std::string& text, TFields& fields) {
    const size_t space = text.find(' ');
    const size_t colon1 = text.find(':');
    const size_t colon2 = text.rfind(':');
    if (space == std::string::npos || colon1 == std::string::npos || colon1 == colon2) {
        return false;
    }
    const std::string_view all(text);
    return ReadNumber(all.substr(0, space), fields.Days) &&
           ReadField(all.substr(space + 1, colon1 - space - 1), fields.Hours) &&
           ReadField(all.substr(colon1 + 1, colon2 - colon1 - 1), fields.Minutes) &&
           ReadField(all.substr(colon2 + 1), fields.Seconds);
}

bool Fits(double days) {
    return std::isfinite(days) && std::trunc(days) >= std::numeric_limits<int32_t>::min() &&
           std::trunc(days) <= std::numeric_limits<int32_t>::max();
}

// Each field carries the value's sign (or is zero) and stays below its next unit.
bool FieldsInRange(const TFields& f, double days) {
    const int32_t lowest = days < 0 ? -1 : 0;
    const int32_t highest = days < 0 ? 0 : 1;
    return f.Hours * lowest <= 23 && f.Hours * highest <= 23 && f.Minutes * lowest <= 59 &&
           f.Minutes * highest <= 59 && f.Seconds * lowest <= 59 && f.Seconds * highest <= 59;
}

void CheckElapsedText(double days) {
    std::string text;
    try {
        text = ElapsedText(days);
    } catch (const std::range_error&) {
        FuzzCheck(!Fits(days), "only a value out of range is refused");
        return;
    }
    FuzzCheck(Fits(days), "a value out of range is refused");
    TFields fields;
    FuzzCheck(Parse(text, fields), "the text reads days hh:mm:ss: " + text);
    FuzzCheck(fields.Days == static_cast<int64_t>(std::trunc(days)), "the whole days: " + text);
    FuzzCheck(FieldsInRange(fields, days), "every field below its next unit: " + text);
    // Truncated units fall short of the value by less than a second; each of the three
    // products rounds once, which may add a hair.
    const double shown = static_cast<double>(fields.Days) * kSecondsPerDay + fields.Hours * 3600.0 +
                         fields.Minutes * 60.0 + fields.Seconds;
    const double exact = days * kSecondsPerDay;
    const double hair = 1e-6 * std::fmax(1.0, std::fabs(exact));
    FuzzCheck(std::fabs(exact - shown) < 1 + hair, "the text shows the value: " + text);
    FuzzCheck(days < 0 ? shown >= exact - hair : shown <= exact + hair,
              "only completed units are shown: " + text);
}

} // namespace
} // namespace kelvar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kelvar;
    double bits = 0;
    if (size >= sizeof bits) {
        std::memcpy(&bits, data, sizeof bits);
        CheckElapsedText(bits);
    }
    CheckElapsedText(TextToReal(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
