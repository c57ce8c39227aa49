/*
 * Supplies the program's idea of now: a replaceable wall-clock source that falls back to the
 * system clock, and two views of a moment. StandardDayTime gives a day count in local standard
 * time to the millisecond; LocalFieldsOf gives calendar fields with daylight saving included. The
 * Now functions apply these to WallNow.
 */
#include "support/Clock.h"

#include <ctime>
#include <utility>

namespace kelvar {
namespace {

using std::chrono::milliseconds;

WallClock& ClockSource() {
    static WallClock source;
    return source;
}

constexpr double kUnixEpochDay = 25569.0; // 1 January 1970 counted from 30 December 1899
constexpr double kMsPerDay = 86400000.0;

std::tm LocalTm(std::time_t seconds) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &seconds);
#else
    localtime_r(&seconds, &tm);
#endif
    return tm;
}

// Seconds east of UTC of the zone's standard time at t.
long StandardOffsetSeconds(std::time_t t) {
#ifdef _WIN32
    long west = 0;
    _get_timezone(&west);
    (void)t;
    return -west;
#else
    const std::tm here = LocalTm(t);
    // A tm_isdst of zero or an unknown -1 takes the current offset as the standard one.
    if (here.tm_isdst <= 0) {
        return here.tm_gmtoff;
    }
    // Half a year away the zone is on standard time, in either hemisphere.
    constexpr std::time_t halfYear = std::time_t{182} * 86400;
    for (const std::time_t probe : {t - halfYear, t + halfYear}) {
        const std::tm other = LocalTm(probe);
        if (other.tm_isdst == 0) {
            return other.tm_gmtoff;
        }
    }
    // Neither probe found standard time, so a one-hour daylight shift is assumed.
    return here.tm_gmtoff - 3600;
#endif
}

} // namespace

void SetWallClock(WallClock clock) {
    ClockSource() = std::move(clock);
}

WallTime WallNow() {
    const WallClock& source = ClockSource();
    return source ? source() : std::chrono::system_clock::now();
}

DayTime StandardDayTime(WallTime t) {
    const auto ms = std::chrono::floor<milliseconds>(t).time_since_epoch().count();
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    // Example: 36 hours after the Unix epoch, in a zone one hour east, ms is 129600000 and local
    // is 133200000, giving 25569 + 1.541666… = 25570.541666….
    const long long local = ms + static_cast<long long>(StandardOffsetSeconds(seconds)) * 1000;
    return kUnixEpochDay + static_cast<double>(local) / kMsPerDay;
}

TLocalFields LocalFieldsOf(WallTime t) {
    const auto whole = std::chrono::floor<std::chrono::seconds>(t);
    const auto ms = std::chrono::duration_cast<milliseconds>(t - whole).count();
    const std::tm tm = LocalTm(std::chrono::system_clock::to_time_t(whole));
    return {tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday, tm.tm_hour, tm.tm_min,
            tm.tm_sec,         static_cast<int32_t>(ms)};
}

DayTime NowDayTime() {
    return StandardDayTime(WallNow());
}

TLocalFields NowLocalFields() {
    return LocalFieldsOf(WallNow());
}

} // namespace kelvar
