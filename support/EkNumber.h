#pragma once
// Numeric routines with the program's rounding rules. "Extended" arithmetic is long double
// (the x87 80-bit format on x86-64), exactly where the rounding design asks for it.

#include <cstdint>

namespace kelvar {

// Throws std::domain_error for a negative base, which has no real logarithm.
double RealPower(double base, double exponent);
int32_t IntPower(int32_t base, int32_t count);
int32_t SignOf(long double x);
int32_t MinInt(int32_t a, int32_t b);
// Throws std::range_error beyond the 64-bit range.
int64_t RoundAway(long double x);
double RoundToDecimals(int32_t decimals, double x);
int32_t DecimalsNeeded(double x);

} // namespace kelvar
