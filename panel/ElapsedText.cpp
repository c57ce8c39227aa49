#include "panel/KelvarF.h"
#include "support/EkStrNum.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kelvar {
namespace {

// Splits off the next smaller unit: each step removes the value's own whole part (exact) and
// rounds only the product, so a field shows completed units and never rounds up.
int32_t NextUnit(double& rest, int32_t whole, int32_t unitsPerWhole) {
    rest = (rest - whole) * unitsPerWhole;
    return static_cast<int32_t>(std::trunc(rest));
}

} // namespace

bool ElapsedTextFits(double days) {
    const double whole = std::trunc(days);
    return std::isfinite(days) && whole >= std::numeric_limits<int32_t>::min() &&
           whole <= std::numeric_limits<int32_t>::max();
}

std::string ElapsedText(double days) {
    if (!ElapsedTextFits(days)) {
        throw std::range_error("Elapsed time out of range");
    }
    const auto d = static_cast<int32_t>(std::trunc(days));
    double rest = days;
    const int32_t h = NextUnit(rest, d, 24);
    const int32_t m = NextUnit(rest, h, 60);
    const int32_t s = NextUnit(rest, m, 60);
    return IntToText(d) + " " + PaddedInt(h, 2) + ":" + PaddedInt(m, 2) + ":" + PaddedInt(s, 2);
}

} // namespace kelvar
