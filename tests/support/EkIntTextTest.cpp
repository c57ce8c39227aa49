/*
 * Pins down IntToText, which writes the shortest decimal with a leading '-' and no '+', and
 * PaddedInt. PaddedInt pads on the left to a width: a positive width pads with zeros, a negative
 * one with spaces. The sign counts toward the width, and the zeros go in front of the '-'. Text
 * longer than the width is never cut.
 */
#include "support/EkStrNum.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace kelvar {
namespace {

TEST(IntToText, WritesShortestDecimal) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "0"},
        {42, "42"},
        {-17, "-17"},
        {100, "100"},
        {-1, "-1"},
        {INT32_MIN, "-2147483648"},
        {INT32_MAX, "2147483647"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(IntToText(value), expected) << value;
    }
}

// Worked example: -5 at width 3 is "-5", two characters, padded with one zero in front to give
// "0-5". A width of 0 or -1 pads nothing.
TEST(PaddedInt, FillsOnTheLeftAndNeverCuts) {
    struct Case {
        int32_t value, width;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {5, 3, "005"},
        {5, 2, "05"},
        {5, -3, "  5"},
        {1234, 2, "1234"},
        {-5, 3, "0-5"},
        {-5, -4, "  -5"},
        {-12, 2, "-12"},
        {0, 0, "0"},
        {123, 2, "123"},
        {123, 0, "123"},
        {-123, 0, "-123"},
        {7, -1, "7"},
        {INT32_MIN, 11, "-2147483648"},
        {INT32_MIN, 12, "0-2147483648"},
        {INT32_MIN, -12, " -2147483648"},
        {INT32_MAX, 2, "2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PaddedInt(c.value, c.width), c.expected) << c.value << ", " << c.width;
    }
}

// Because the '-' counts toward the width, width 2 holds -9 to 9 in two characters, while -10 to
// -99 need three.
TEST(PaddedInt, WidthTwoGivesTwoCharactersDownToMinusNine) {
    for (int32_t value = -99; value <= 9; ++value) {
        const size_t expected = value >= -9 ? 2 : 3;
        EXPECT_EQ(PaddedInt(value, 2).size(), expected) << value;
    }
    EXPECT_EQ(PaddedInt(-1, 2), "-1");
    EXPECT_EQ(PaddedInt(0, 2), "00");
    EXPECT_EQ(PaddedInt(9, 2), "09");
}

} // namespace
} // namespace kelvar
