/*
 * Google Test checks for the clock helpers, each run under a fixed time zone set by
 * ScopedTimeZone. StandardDayTime turns a wall time into days since 30 December 1899 in the zone's
 * standard time, ignoring summer time and keeping milliseconds. LocalFieldsOf splits a wall time
 * into local calendar fields with summer time applied. WallNow can be replaced by a
 * ScopedWallClock that tests advance by hand, and it returns to the system clock when that scope
 * ends.
 */
#include "support/Clock.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kelvar {
namespace {

using namespace std::chrono;

// Builds an exact UTC system_clock time from calendar fields.
WallTime Utc(int y, unsigned m, unsigned d, int h, int min, int s = 0, int ms = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s} +
           milliseconds{ms};
}

// One hour as a fraction of a day.
constexpr double kHour = 1.0 / 24;

TEST(StandardDayTime, CountsDaysFromTheOriginInStandardTime) {
    ScopedTimeZone zone("UTC");
    EXPECT_DOUBLE_EQ(StandardDayTime(Utc(1899, 12, 30, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(StandardDayTime(Utc(1970, 1, 1, 0, 0)), 25569.0);
    // 10:30 is 0.4375 of a day.
    EXPECT_DOUBLE_EQ(StandardDayTime(Utc(2023, 12, 13, 10, 30)), 45273.4375);
}

TEST(StandardDayTime, KeepsMillisecondsAndDropsFinerParts) {
    ScopedTimeZone zone("UTC");
    const WallTime t = Utc(2023, 12, 13, 0, 0, 1, 250) + microseconds{999};
    // 1.250999 s keeps its 1250 ms and loses the 999 µs.
    EXPECT_NEAR((StandardDayTime(t) - 45273.0) * 86400000.0, 1250.0, 0.01);
}

TEST(StandardDayTime, IgnoresSummerTimeInBothDirections) {
    ScopedTimeZone zone("Europe/Helsinki"); // UTC+2, summer UTC+3
    // Summer time starts 2024-03-31 01:00 UTC and ends 2024-10-27 01:00 UTC.
    for (const WallTime change : {Utc(2024, 3, 31, 1, 0), Utc(2024, 10, 27, 1, 0)}) {
        const DayTime before = StandardDayTime(change - minutes{30});
        const DayTime after = StandardDayTime(change + minutes{30});
        // Thirty minutes either side of each change is one hour of day time, so there is no jump
        // of zero or two hours.
        EXPECT_NEAR(after - before, kHour, 1e-9);
    }
    // 10:00 UTC in July reads as 12:00, standard UTC+2, not 13:00.
    EXPECT_NEAR(StandardDayTime(Utc(2024, 7, 1, 10, 0)) - 45474.0, 12 * kHour, 1e-9);
    EXPECT_NEAR(StandardDayTime(Utc(2024, 1, 1, 10, 0)) - 45292.0, 12 * kHour, 1e-9);
}

TEST(StandardDayTime, HandlesSouthernHemisphereSummer) {
    ScopedTimeZone zone("Australia/Sydney"); // UTC+10, summer UTC+11 from October to April
    // January is summer in Sydney, yet both dates read as UTC+10.
    EXPECT_NEAR(StandardDayTime(Utc(2024, 1, 15, 0, 0)) - 45306.0, 10 * kHour, 1e-9);
    EXPECT_NEAR(StandardDayTime(Utc(2024, 7, 15, 0, 0)) - 45488.0, 10 * kHour, 1e-9);
}

TEST(LocalFieldsOf, ShowsPlainLocalTimeWithSummerTime) {
    ScopedTimeZone zone("Europe/Helsinki");
    const TLocalFields summer = LocalFieldsOf(Utc(2024, 7, 1, 20, 59, 59, 987));
    EXPECT_EQ(summer.Year, 2024);
    EXPECT_EQ(summer.Month, 7);
    EXPECT_EQ(summer.Day, 1);
    EXPECT_EQ(summer.Hour, 23);
    EXPECT_EQ(summer.Minute, 59);
    EXPECT_EQ(summer.Second, 59);
    EXPECT_EQ(summer.Millisecond, 987);
    const TLocalFields winter = LocalFieldsOf(Utc(2024, 12, 31, 22, 0));
    // 22:00 UTC on 31 December is midnight local time (UTC+2), so year, month and day all roll
    // over.
    EXPECT_EQ(winter.Year, 2025);
    EXPECT_EQ(winter.Month, 1);
    EXPECT_EQ(winter.Day, 1);
    EXPECT_EQ(winter.Hour, 0);
}

TEST(WallClock, TestsCanReplaceAndRestoreTheSource) {
    const WallTime fixed = Utc(2024, 2, 29, 12, 0);
    {
        ScopedWallClock clock(fixed);
        EXPECT_EQ(WallNow(), fixed);
        clock.Advance(seconds{3});
        EXPECT_EQ(WallNow(), fixed + seconds{3});
    }
    // Once the scope ends, WallNow is back within a few seconds of the system clock.
    EXPECT_LE(abs(WallNow() - system_clock::now()), seconds{5});
}

} // namespace
} // namespace kelvar
