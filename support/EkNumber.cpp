#include "support/EkNumber.h"

#include <cmath>
#include <stdexcept>

namespace kelvar {

namespace {

// One hundred-billionth above a half, so that a scaled half that came out a hair low still
// rounds away from zero.
constexpr long double RoundingBias = 0.50000000001L;
// A scaled value this close to a whole number needs no further decimal.
constexpr long double NearWholeLow = 1e-7L;
constexpr long double NearWholeHigh = 0.9999999L;
constexpr int32_t MostDecimalsNeeded = 15;
// 2^63: the first magnitude outside the signed 64-bit range.
constexpr long double Int64Limit = 9223372036854775808.0L;

long double AddRoundingBias(long double x) {
    return x + SignOf(x) * RoundingBias;
}

} // namespace

double RealPower(double base, double exponent) {
    if (base == 0) {
        return 0;
    }
    // A negative (or NaN) base has no real logarithm; refuse it rather than return NaN.
    if (!(base > 0)) {
        throw std::domain_error("RealPower needs a base of 0 or more");
    }
    if (exponent == 0) {
        return 1;
    }
    const long double logBase = std::log(static_cast<long double>(base));
    // Rounding the product to double before the exponential is part of the rounding design:
    // the powers of ten it gives are slightly off, and the text routines rely on exactly that.
    const double scaled = static_cast<double>(exponent * logBase);
    return static_cast<double>(std::exp(static_cast<long double>(scaled)));
}

int32_t IntPower(int32_t base, int32_t count) {
    // Unsigned arithmetic wraps on overflow instead of being undefined.
    uint32_t result = base == 0 ? 0 : 1;
    for (int32_t i = 0; i < count; ++i) {
        result *= static_cast<uint32_t>(base);
    }
    return static_cast<int32_t>(result);
}

int32_t SignOf(long double x) {
    if (x < 0) {
        return -1;
    }
    return x > 0 ? 1 : 0;
}

int32_t MinInt(int32_t a, int32_t b) {
    return a < b ? a : b;
}

int64_t RoundAway(long double x) {
    const long double whole = std::trunc(AddRoundingBias(x));
    if (!(whole >= -Int64Limit && whole < Int64Limit)) {
        throw std::range_error("RoundAway: value outside the 64-bit range");
    }
    return static_cast<int64_t>(whole);
}

double RoundToDecimals(int32_t decimals, double x) {
    const double scaled =
        static_cast<double>(static_cast<long double>(RealPower(10, decimals)) * x);
    const double whole = static_cast<double>(std::trunc(AddRoundingBias(scaled)));
    return static_cast<double>(static_cast<long double>(whole) / RealPower(10, decimals));
}

int32_t DecimalsNeeded(double x) {
    for (int32_t i = 0; i < MostDecimalsNeeded; ++i) {
        const double scaled = static_cast<double>(static_cast<long double>(RealPower(10, i)) * x);
        const double magnitude = std::fabs(scaled);
        const double fraction = magnitude - std::trunc(magnitude);
        if (fraction < NearWholeLow || fraction > NearWholeHigh) {
            return i;
        }
    }
    return MostDecimalsNeeded;
}

} // namespace kelvar
