#include "support/EkStrNum.h"
#include "support/EkString.h"

#include <cstdlib>

namespace kelvar {

std::string IntToText(int32_t v) {
    return std::to_string(v);
}

std::string PaddedInt(int32_t v, int32_t width) {
    std::string text = IntToText(v);
    const char fill = width >= 0 ? '0' : ' ';
    // 64-bit so that a width of INT32_MIN has a magnitude; the text is at least one character,
    // so the fill count always fits in 32 bits.
    const int64_t missing = std::abs(int64_t{width}) - static_cast<int64_t>(text.size());
    if (missing <= 0) {
        return text;
    }
    return RepeatChar(fill, static_cast<int32_t>(missing)) + text;
}

} // namespace kelvar
