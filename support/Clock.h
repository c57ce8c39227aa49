#pragma once
// The program's one window on the local clock. Everything that needs "now" asks here,
// so tests can drive time with a fixed or stepping clock instead of sleeping.

#include <chrono>
#include <cstdint>
#include <functional>

namespace kelvar {

// Days since 30 December 1899; the fraction is the time of day. Used for moments and durations.
using DayTime = double;

using WallTime = std::chrono::system_clock::time_point;
using WallClock = std::function<WallTime()>;

struct TLocalFields {
    int32_t Year, Month, Day, Hour, Minute, Second, Millisecond;
};

// Replaces the source of wall-clock time; an empty function restores the system clock.
void SetWallClock(WallClock clock);
WallTime WallNow();

// The moment t in local standard time: the daylight-saving shift is left out so that a
// running timer neither gains nor loses an hour when the clocks change. Millisecond resolution.
DayTime StandardDayTime(WallTime t);
// Plain local calendar fields of t, daylight saving included, for dates and clock texts.
TLocalFields LocalFieldsOf(WallTime t);

DayTime NowDayTime();
TLocalFields NowLocalFields();

} // namespace kelvar
