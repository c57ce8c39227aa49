/*
 * Drives the clock helpers with a substituted wall clock and time zone, so every result is fixed.
 * Covered are reading local time into hour, minute, second and hundredths, centiseconds since
 * local midnight, parsing and writing clock texts, the time and date keys, and a lap watch.
 * EkTimesTest sets the zone to UTC and the clock to one moment, and cases move that clock with Set
 * or Advance. SteppingWallClock returns a later moment on each read, which lets tests count clock
 * reads and show how two keys taken across midnight can disagree.
 */
#include "support/EkTimes.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>

namespace kelvar {
namespace {

using namespace std::chrono;

// Builds a UTC moment from calendar fields through sys_days, independent of the machine's zone.
WallTime Utc(int y, unsigned m, unsigned d, int h, int min, int s = 0, int ms = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s} +
           milliseconds{ms};
}

// Packs the four fields into one array so a whole clock value can be compared with a single
// EXPECT_EQ.
std::array<int, 4> FieldsOf(const TClockTime& t) {
    return {t.Hour, t.Minute, t.Second, t.Hundredths};
}

// Each read of the clock gets a moment one step later than the read before; counts the reads.
class SteppingWallClock {
public:
    // The first read returns start because reads_ is incremented after use. The lambda captures
    // this, so copies are deleted and the object must outlive every read.
    SteppingWallClock(WallTime start, milliseconds step) : start_(start), step_(step) {
        SetWallClock([this] { return start_ + step_ * reads_++; });
    }
    // Installs an empty function so the lambda that points at this object is not called after it
    // is gone.
    ~SteppingWallClock() { SetWallClock({}); }
    SteppingWallClock(const SteppingWallClock&) = delete;
    SteppingWallClock& operator=(const SteppingWallClock&) = delete;

    int Reads() const { return reads_; }

private:
    WallTime start_;
    milliseconds step_;
    int reads_ = 0;
};

// A fixed local clock at 2023-12-13 10:30:05.678 in UTC, so the local fields are known.
class EkTimesTest : public ::testing::Test {
protected:
    // Members are built in order, so the zone is in place before the clock is set.
    ScopedTimeZone zone_{"UTC"};
    ScopedWallClock clock_{Utc(2023, 12, 13, 10, 30, 5, 678)};
    // The local fields of the fixture's moment: 678 ms gives 67 hundredths, cut off rather than
    // rounded.
    const std::array<int, 4> now_{10, 30, 5, 67};
};

// Hundredths are milliseconds divided by ten with the remainder dropped (9 ms gives 0, 999 gives
// 99). t starts at 99 in every field to show that each field is overwritten.
TEST_F(EkTimesTest, ReadClockTakesLocalFieldsAndMillisecondsDividedByTen) {
    struct Case {
        WallTime at;
        std::array<int, 4> fields;
    };
    const Case cases[] = {
        {Utc(2023, 12, 13, 10, 30, 5, 678), {10, 30, 5, 67}},
        {Utc(2023, 12, 13, 0, 0, 0, 0), {0, 0, 0, 0}},
        {Utc(2023, 12, 13, 9, 5, 3, 9), {9, 5, 3, 0}},
        {Utc(2023, 12, 13, 23, 59, 59, 999), {23, 59, 59, 99}},
    };
    for (const Case& c : cases) {
        clock_.Set(c.at);
        TClockTime t{99, 99, 99, 99};
        ReadClock(t);
        EXPECT_EQ(FieldsOf(t), c.fields) << ClockText(t);
    }
}

TEST_F(EkTimesTest, CentisecondsCountsFromLocalMidnight) {
    struct Case {
        WallTime at;
        int32_t expected;
    };
    // For 01:02:03.040, 3723 seconds times 100 plus 4 gives 372304. Both 990 and 999 ms in the
    // last second give 8639999, the day's last centisecond.
    const Case cases[] = {
        {Utc(2023, 12, 13, 0, 0, 0, 0), 0},
        {Utc(2023, 12, 13, 0, 0, 0, 9), 0},
        {Utc(2023, 12, 13, 1, 2, 3, 40), 372304},
        {Utc(2023, 12, 13, 23, 59, 59, 990), 8639999},
        {Utc(2023, 12, 13, 23, 59, 59, 999), 8639999},
    };
    for (const Case& c : cases) {
        clock_.Set(c.at);
        EXPECT_EQ(Centiseconds(), c.expected) << c.expected;
    }
}

TEST_F(EkTimesTest, ClockTextShowsTwoDigitFieldsWithoutHundredths) {
    struct Case {
        TClockTime time;
        const char* text;
    };
    const Case cases[] = {
        {{9, 5, 3, 0}, "09:05:03"},
        {{0, 0, 0, 0}, "00:00:00"},
        {{23, 59, 59, 99}, "23:59:59"},
        {{12, 30, 0, 50}, "12:30:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockText(c.time), c.text);
    }
}

TEST_F(EkTimesTest, ClockTextOfTheClockAlwaysHasEightCharacters) {
    const WallTime midnight = Utc(2023, 12, 13, 0, 0);
    // Steps through a whole day in 433-second strides, so every hour and many minute and second
    // values are padded to two digits.
    for (auto at = midnight; at < midnight + days{1}; at += minutes{7} + seconds{13}) {
        clock_.Set(at);
        TClockTime t{};
        ReadClock(t);
        EXPECT_EQ(ClockText(t).size(), 8u) << ClockText(t);
    }
}

TEST_F(EkTimesTest, ParseClockReadsValidTextsAndClearsHundredths) {
    struct Case {
        const char* text;
        std::array<int, 4> fields;
    };
    // A colon or a dot separates fields, and blanks around numbers are skipped. A field that is
    // not read repeats the previous value ("7" gives 7:7:7). Non-numeric text gives zeros. Success
    // always clears the hundredths. t starts as {1, 2, 3, 4} to show that every field is written.
    const Case cases[] = {
        {"9:5:3", {9, 5, 3, 0}},
        {"12.30.15", {12, 30, 15, 0}},
        {" 7 : 08 : 09", {7, 8, 9, 0}},
        {"12:30", {12, 30, 30, 0}}, // the missing separator leaves "30" to be read again
        {"7", {7, 7, 7, 0}},
        {"abc", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"23:59:59", {23, 59, 59, 0}},
        {"12:30:", {12, 30, 0, 0}},
        {"12:30.5", {12, 30, 30, 0}}, // with a colon present the dot is no separator
        {"1.2", {1, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        TClockTime t{1, 2, 3, 4};
        EXPECT_TRUE(ParseClock(c.text, t)) << c.text;
        EXPECT_EQ(FieldsOf(t), c.fields) << c.text;
    }
}

TEST_F(EkTimesTest, ParseClockOfAnInvalidTextLeavesTheCurrentTimeWithHundredths) {
    // On failure t gets the current time, hundredths included (now_ has 67). Hours past 16 bits
    // must be rejected rather than wrapped.
    const char* const texts[] = {
        "24:00:00",  "12:60:00",        "-1:00:00", "0:0:60", "12:-1:00", "25:0:0",
        "65536:0:0", // must not wrap into a valid 16-bit hour
        "0:65595:0", "99999999999:0:0",
    };
    for (const char* text : texts) {
        TClockTime t{1, 2, 3, 4};
        EXPECT_FALSE(ParseClock(text, t)) << text;
        EXPECT_EQ(FieldsOf(t), now_) << text;
    }
}

TEST_F(EkTimesTest, ClockTextToKeyPicksTheDigitPairs) {
    struct Case {
        const char* text;
        const char* key;
    };
    // An eight-character text is copied from characters 1-2, 4-5 and 7-8 without any check. Other
    // texts are parsed, and an invalid one yields the fixture's current time.
    const Case cases[] = {
        {"09:05:03", "090503"},
        {"9:5:3", "090503"},
        {"7", "070707"},
        {"", "000000"},
        // Eight characters are copied without any test.
        {"12.30.00", "123000"},
        {"ab:cd:ef", "abcdef"},
        {"12345678", "124578"},
        {"99:99:99", "999999"},
        // Invalid and not eight characters: the current time.
        {"25:0:0", "103005"},
        {"12:60", "103005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockTextToKey(c.text), c.key) << c.text;
    }
}

TEST_F(EkTimesTest, NowTimeKeyAndTodayKeyGiveTheLocalClock) {
    // Time keys drop the hundredths: 999 ms past midnight still gives "000000".
    EXPECT_EQ(NowTimeKey(), "103005");
    EXPECT_EQ(TodayKey(), "20231213");
    clock_.Set(Utc(2024, 3, 7, 0, 0, 0, 999));
    EXPECT_EQ(NowTimeKey(), "000000");
    EXPECT_EQ(TodayKey(), "20240307");
}

TEST_F(EkTimesTest, TimeKeyTextSeparatesWhatTheKeyHolds) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Colons go in after the second and fourth characters of whatever the key holds. Characters
    // past six are dropped, and an empty key stays empty.
    const Case cases[] = {
        {"134502", "13:45:02"},   {"1345", "13:45:"}, {"1", "1::"}, {"", ""},
        {"13450299", "13:45:02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeKeyText(c.key), c.text) << c.key;
    }
}

TEST_F(EkTimesTest, DateKeyFillsButNeverCuts) {
    struct Case {
        int32_t year, month, day;
        const char* key;
    };
    // The year is padded to four digits and the month and day to two. A five-digit year is kept
    // whole, giving a nine-character key.
    const Case cases[] = {
        {2024, 3, 7, "20240307"},
        {999, 12, 31, "09991231"},
        {12345, 1, 2, "123450102"},
        {2023, 12, 13, "20231213"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateKey(c.year, c.month, c.day), c.key) << c.key;
    }
}

TEST_F(EkTimesTest, DateKeyTextReordersWhatTheKeyHolds) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Day, month and year are taken from fixed positions and joined with dots; missing parts leave
    // empty fields between the dots.
    const Case cases[] = {
        {"20240307", "07.03.2024"},
        {"202403", ".03.2024"},
        {"2024", "..2024"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateKeyText(c.key), c.text) << c.key;
    }
}

TEST_F(EkTimesTest, LapWatchMeasuresHundredthsAcrossOneMidnight) {
    struct Case {
        WallTime start;
        milliseconds later;
        int32_t elapsed;
    };
    // The count wraps once over midnight: 23:59:59 plus two seconds gives 200. A full day plus
    // three seconds gives only 300, because whole days vanish.
    const Case cases[] = {
        {Utc(2023, 12, 13, 10, 30, 5, 678), milliseconds{0}, 0},
        {Utc(2023, 12, 13, 10, 30, 5, 678), milliseconds{1500}, 150},
        {Utc(2023, 12, 13, 23, 59, 59, 0), seconds{2}, 200},
        {Utc(2023, 12, 13, 0, 0, 0, 0), hours{24} - milliseconds{10}, 8639999},
        // A day or more comes out short by whole days.
        {Utc(2023, 12, 13, 12, 0, 0, 0), days{1} + seconds{3}, 300},
    };
    for (const Case& c : cases) {
        clock_.Set(c.start);
        TLapWatch watch{};
        watch.Init();
        clock_.Advance(c.later);
        EXPECT_EQ(watch.Elapsed(), c.elapsed) << c.elapsed;
    }
}

// The stepping clock moves one second per read, so a routine that read twice could mix two
// moments. Each routine must read the clock once, and an eight-character ClockTextToKey reads it
// not at all.
TEST(EkTimesClockReads, EachRoutineReadsTheClockOnce) {
    ScopedTimeZone zone("UTC");
    TLapWatch watch{};
    TClockTime t{};
    struct Case {
        const char* name;
        std::function<void()> call;
        int reads;
    };
    const Case cases[] = {
        {"ReadClock", [&] { ReadClock(t); }, 1},
        {"Centiseconds", [] { Centiseconds(); }, 1},
        {"ParseClock valid", [&] { ParseClock("1:2:3", t); }, 1},
        {"ParseClock invalid", [&] { ParseClock("24:0:0", t); }, 1},
        {"ClockTextToKey short", [] { ClockTextToKey("1:2:3"); }, 1},
        {"ClockTextToKey eight", [] { ClockTextToKey("01:02:03"); }, 0},
        {"NowTimeKey", [] { NowTimeKey(); }, 1},
        {"TodayKey", [] { TodayKey(); }, 1},
        {"TLapWatch::Init", [&] { watch.Init(); }, 1},
        {"TLapWatch::Elapsed", [&] { watch.Elapsed(); }, 1},
    };
    for (const Case& c : cases) {
        // A new clock for each case restarts the read count at zero.
        SteppingWallClock clock(Utc(2023, 12, 13, 10, 30, 5, 678), seconds{1});
        c.call();
        EXPECT_EQ(clock.Reads(), c.reads) << c.name;
    }
}

// With a 1 ms step from the last millisecond of a day, the second read lands after midnight. The
// call order then decides whether the old date pairs with "000000" or "235959" pairs with the new
// date.
TEST(EkTimesClockReads, TodayKeyAndNowTimeKeyCanPairAcrossMidnight) {
    ScopedTimeZone zone("UTC");
    {
        SteppingWallClock clock(Utc(2023, 12, 13, 23, 59, 59, 999), milliseconds{1});
        EXPECT_EQ(TodayKey(), "20231213");
        EXPECT_EQ(NowTimeKey(), "000000");
    }
    {
        SteppingWallClock clock(Utc(2023, 12, 13, 23, 59, 59, 999), milliseconds{1});
        EXPECT_EQ(NowTimeKey(), "235959");
        EXPECT_EQ(TodayKey(), "20231214");
    }
}

// In summer, 20:59:59.987 UTC is 23:59:59.98 local, giving 8639998 centiseconds. In winter, 21:00
// UTC is 23:00 local, and 23 times 360000 gives 8280000.
TEST(EkTimesSummerTime, KeysShowPlainLocalTime) {
    ScopedTimeZone zone("Europe/Helsinki"); // UTC+2, in July UTC+3
    struct Case {
        WallTime at;
        const char* date;
        const char* time;
        int32_t centiseconds;
    };
    const Case cases[] = {
        {Utc(2024, 7, 1, 20, 59, 59, 987), "20240701", "235959", 8639998},
        {Utc(2024, 7, 1, 21, 0, 0, 0), "20240702", "000000", 0},
        {Utc(2024, 1, 15, 21, 0, 0, 0), "20240115", "230000", 8280000},
    };
    for (const Case& c : cases) {
        ScopedWallClock clock(c.at);
        EXPECT_EQ(TodayKey(), c.date) << c.date << ' ' << c.time;
        EXPECT_EQ(NowTimeKey(), c.time) << c.date << ' ' << c.time;
        EXPECT_EQ(Centiseconds(), c.centiseconds) << c.date << ' ' << c.time;
    }
}

} // namespace
} // namespace kelvar
