#pragma once
// Clock and date texts: compact keys (YYYYMMDD, HHMMSS), display texts, and a small stopwatch.

#include <cstdint>
#include <string>

namespace kelvar {

struct TClockTime {
    uint16_t Hour, Minute, Second, Hundredths;
};

void ReadClock(TClockTime& t);
int32_t Centiseconds();
std::string ClockText(const TClockTime& t);
bool ParseClock(const std::string& s, TClockTime& t);
std::string ClockTextToKey(const std::string& s);
std::string NowTimeKey();
std::string TimeKeyText(const std::string& key);
std::string DateKey(int32_t year, int32_t month, int32_t day);
std::string TodayKey();
std::string DateKeyText(const std::string& key);

// Hundredths of a second since a start, correct across one midnight.
struct TLapWatch {
    int32_t Start;
    void Init();
    int32_t Elapsed();
};

} // namespace kelvar
