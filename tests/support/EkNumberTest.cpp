/*
 * Pins the exact results of the numeric helpers. RealPower gives fixed inexact powers of ten;
 * other results depend on them. IntPower multiplies with wrapping, and SignOf treats negative zero
 * as zero. MinInt returns the smaller of two values. RoundAway rounds halves away from zero, with
 * a small bias, and throws outside the int64 range. RoundToDecimals scales by RealPower, rounds,
 * and divides back, so the inexact power shows in its result. DecimalsNeeded counts decimal
 * scalings until a value is nearly whole.
 */
#include "support/EkNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kelvar {
namespace {

// Two inputs and the expected double, shared by the RealPower and RoundToDecimals tables.
struct RealCase {
    double a, b, expected;
};

// The powers of ten are deliberately inexact; these exact doubles are what the text routines
// and the stored times are built on.
TEST(RealPower, GivesTheInexactPowersOfTenBitForBit) {
    // Exact double equality is intended here. A zero base gives 0 even with exponent 0, while any
    // other base with exponent 0 gives 1.
    const std::vector<RealCase> cases = {
        {10, 1, 10.000000000000002},
        {10, 3, 999.9999999999998},
        {10, 6, 999999.9999999995},
        {10, 7, 10000000.000000006},
        {0, 0, 0},
        {0, 5, 0},
        {-0.0, 3, 0},
        {7, 0, 1},
        {10, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealPower(c.a, c.b), c.expected) << c.a << " ^ " << c.b;
    }
}

// The results for exponents 3 and 6 fall below the exact power; exponents 1, 2, 4, 5, 7 and 8 fall
// above it. None of them is ever exact.
TEST(RealPower, LiesAboveTheExactPowerForExactlyTheDecimalsThatCarry) {
    // The carry step of the real text routine depends on which side of 10^n each power lands.
    const std::vector<std::pair<int32_t, bool>> cases = {
        {1, true}, {2, true}, {3, false}, {4, true}, {5, true}, {6, false}, {7, true}, {8, true},
    };
    for (const auto& [n, above] : cases) {
        const double exact = std::pow(10.0, n);
        EXPECT_NE(RealPower(10, n), exact) << n;
        EXPECT_EQ(RealPower(10, n) > exact, above) << n;
    }
}

// A negative base throws even with exponent 0, and so does a NaN base.
TEST(RealPower, RefusesANegativeBase) {
    EXPECT_THROW(RealPower(-10, 2), std::domain_error);
    EXPECT_THROW(RealPower(-0.5, 0), std::domain_error);
    EXPECT_THROW(RealPower(std::numeric_limits<double>::quiet_NaN(), 1), std::domain_error);
}

TEST(IntPower, MultipliesFromOneOrFromZero) {
    struct Case {
        int32_t base, count, expected;
    };
    // Zero to the power 0 gives 0, as in RealPower, and a negative count gives 1.
    const std::vector<Case> cases = {
        {7, 0, 1},
        {0, 0, 0},
        {0, 3, 0},
        {10, 1, 10},
        {10, 9, 1000000000},
        {2, -3, 1},
        {-2, 3, -8},
        {-3, 2, 9},
        // 10^10 wraps modulo 2^32 instead of being undefined.
        {10, 10, 1410065408},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntPower(c.base, c.count), c.expected) << c.base << " ^ " << c.count;
    }
}

// The denormal minimum tests the smallest nonzero magnitudes, on both sides of zero.
TEST(SignOf, TreatsNegativeZeroAsZero) {
    const long double tiny = std::numeric_limits<long double>::denorm_min();
    EXPECT_EQ(SignOf(-3.5L), -1);
    EXPECT_EQ(SignOf(-tiny), -1);
    EXPECT_EQ(SignOf(0.0L), 0);
    EXPECT_EQ(SignOf(-0.0L), 0);
    EXPECT_EQ(SignOf(tiny), 1);
    EXPECT_EQ(SignOf(2.0L), 1);
}

TEST(MinInt, GivesTheSmaller) {
    EXPECT_EQ(MinInt(1, 2), 1);
    EXPECT_EQ(MinInt(2, 1), 1);
    EXPECT_EQ(MinInt(-5, 3), -5);
    EXPECT_EQ(MinInt(4, 4), 4);
    EXPECT_EQ(MinInt(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(RoundAway, RoundsHalvesAwayFromZero) {
    struct Case {
        long double x;
        int64_t expected;
    };
    // The bias makes 0.499999999995 round to 1, while 0.4999999999 still rounds to 0. Both int64
    // extremes are reachable from half values just inside the range.
    const std::vector<Case> cases = {
        {2.5L, 3},
        {-2.5L, -3},
        {0.5L, 1},
        {-0.5L, -1},
        {2.4999999999L, 2},
        {-2.4999999999L, -2},
        {0.0L, 0},
        {-0.0L, 0},
        {0.499999999995L, 1}, // within the bias of the half
        {0.4999999999L, 0},
        {1e18L, 1000000000000000000},
        {-9223372036854775807.5L, INT64_MIN},
        {9223372036854775806.5L, INT64_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundAway(c.x), c.expected) << static_cast<double>(c.x);
    }
}

TEST(RoundAway, ThrowsBeyondThe64BitRange) {
    // Each value here lies beyond the int64 range, or is infinite or NaN, and must throw
    // range_error rather than wrap.
    const std::vector<long double> outside = {
        9223372036854775808.0L,
        -9223372036854775810.0L,
        1e19L,
        -1e30L,
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
    };
    for (long double x : outside) {
        EXPECT_THROW(RoundAway(x), std::range_error) << static_cast<double>(x);
    }
}

TEST(RoundToDecimals, CarriesTheInexactPowerIntoTheResult) {
    // For example, 0.25 scaled by RealPower(10, 1) rounds to 3, and dividing 3 by that same
    // inexact power gives 0.29999999999999993 rather than 0.3.
    const std::vector<RealCase> cases = {
        {0, 2.5, 3},
        {0, -2.5, -3},
        {1, 0.25, 0.29999999999999993},
        {6, 45678.123456789, 45678.12345700002},
        {6, 0, 0},
        // The quotient is taken in extended precision before its rounding to double; dividing in
        // double gives 5907.3607170000023.
        {6, 5907.360717, 5907.3607170000032},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToDecimals(static_cast<int32_t>(c.a), c.b), c.expected)
            << c.a << " decimals of " << c.b;
    }
}

// Rounding away from zero must mirror exactly: negating the input negates the result, for 0 to 8
// decimals.
TEST(RoundToDecimals, IsSymmetricAroundZero) {
    for (double x : {0.25, 0.125, 1.005, 45678.123456789, 0.0000005, 12.3456785}) {
        for (int32_t n = 0; n <= 8; ++n) {
            EXPECT_EQ(RoundToDecimals(n, -x), -RoundToDecimals(n, x)) << n << " decimals of " << x;
        }
    }
}

TEST(DecimalsNeeded, StopsAtTheFirstNearlyWholeScaling) {
    struct Case {
        double x;
        int32_t expected;
    };
    // The count is capped at 15, which is also what values that never become whole give, such as
    // one third, NaN and infinity.
    const std::vector<Case> cases = {
        {0, 0},
        {7, 0},
        {1.25, 2},
        {-1.25, 2},
        {0.1, 1},
        {0.00000015, 8},
        {1.0 / 3, 15},
        {123456.789, 3},
        // The tolerance is absolute, so a large value needs more steps than it has decimals.
        {45678.123456, 11},
        {std::numeric_limits<double>::quiet_NaN(), 15},
        {std::numeric_limits<double>::infinity(), 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalsNeeded(c.x), c.expected) << c.x;
    }
}

} // namespace
} // namespace kelvar
