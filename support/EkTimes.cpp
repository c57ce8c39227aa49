/*
 * Converts between the local clock and fixed texts. Clock readings become HH:MM:SS display texts
 * and HHMMSS keys, and today's date becomes a YYYYMMDD key. Keys turn back into display texts,
 * with dates shown as DD.MM.YYYY. Every reading of the clock goes through NowLocalFields, and keys
 * are cut with CopyPart at one-based positions. TLapWatch counts hundredths of a second from Init
 * onward.
 */
#include "support/EkTimes.h"

#include "support/Clock.h"
#include "support/EkStrNum.h"
#include "support/EkString.h"

namespace kelvar {
namespace {

// 24 hours × 3600 seconds × 100 hundredths.
constexpr int32_t kCentisecondsPerDay = 8640000;
// Only a text of exactly this length is sliced as it stands; any other length is parsed first.
constexpr std::size_t kClockTextLength = 8; // HH:MM:SS

// Intermediate clock values of ClockTextToKey and NowTimeKey; window thread only.
TClockTime Scratch{};

bool InRange(int32_t value, int32_t highest) {
    return value >= 0 && value <= highest;
}

// What follows the first separator; the whole text when there is none.
std::string AfterSeparator(const std::string& s, char separator) {
    const std::size_t found = s.find(separator);
    // For "10:30" the colon is at index 2, so pos is 3 and the copy starts at one-based position
    // 4, the '3'. Without a separator pos is 0 and the copy starts at position 1.
    const int32_t pos = found == std::string::npos ? 0 : static_cast<int32_t>(found) + 1;
    return CopyPart(s, pos + 1, 0);
}

// A display text made of nothing but its separators came from an empty key.
std::string EmptyWhenOnly(const std::string& text, const std::string& separators) {
    return text == separators ? std::string() : text;
}

} // namespace

void ReadClock(TClockTime& t) {
    const TLocalFields now = NowLocalFields();
    t.Hour = static_cast<uint16_t>(now.Hour);
    t.Minute = static_cast<uint16_t>(now.Minute);
    t.Second = static_cast<uint16_t>(now.Second);
    // The division truncates, so 999 ms gives 99 hundredths.
    t.Hundredths = static_cast<uint16_t>(now.Millisecond / 10);
}

int32_t Centiseconds() {
    TClockTime t{};
    ReadClock(t);
    // For 01:00:05.50 this gives ((60 + 0) * 60 + 5) * 100 + 50 = 360550.
    return ((t.Hour * 60 + t.Minute) * 60 + t.Second) * 100 + t.Hundredths;
}

std::string ClockText(const TClockTime& t) {
    return PaddedInt(t.Hour, 2) + ":" + PaddedInt(t.Minute, 2) + ":" + PaddedInt(t.Second, 2);
}

bool ParseClock(const std::string& s, TClockTime& t) {
    // A colon anywhere makes the colon the separator; otherwise dots are tried.
    const char separator = s.find(':') != std::string::npos ? ':' : '.';
    const int32_t hour = TextToInt(s);
    const std::string afterHour = AfterSeparator(s, separator);
    const int32_t minute = TextToInt(afterHour);
    const int32_t second = TextToInt(AfterSeparator(afterHour, separator));
    const bool valid = InRange(hour, 23) && InRange(minute, 59) && InRange(second, 59);
    // The clock is read first, so invalid text leaves the current time in t. Valid text replaces
    // it, with the hundredths set to 0.
    ReadClock(t);
    if (valid) {
        t = {static_cast<uint16_t>(hour), static_cast<uint16_t>(minute),
             static_cast<uint16_t>(second), 0};
    }
    return valid;
}

std::string ClockTextToKey(const std::string& s) {
    std::string text = s;
    // Invalid text falls back to the current time through ParseClock. Scratch is shared with
    // NowTimeKey, so neither may run while the other is in progress.
    if (text.size() != kClockTextLength) {
        ParseClock(text, Scratch);
        text = ClockText(Scratch);
    }
    // "12:34:56" gives "12" + "34" + "56" = "123456".
    return CopyPart(text, 1, 2) + CopyPart(text, 4, 2) + CopyPart(text, 7, 2);
}

std::string NowTimeKey() {
    ReadClock(Scratch);
    return ClockTextToKey(ClockText(Scratch));
}

std::string TimeKeyText(const std::string& key) {
    // "123456" gives "12:34:56". An empty key gives "::", which is turned back into an empty text.
    return EmptyWhenOnly(
        CopyPart(key, 1, 2) + ":" + CopyPart(key, 3, 2) + ":" + CopyPart(key, 5, 2), "::");
}

std::string DateKey(int32_t year, int32_t month, int32_t day) {
    return PaddedInt(year, 4) + PaddedInt(month, 2) + PaddedInt(day, 2);
}

std::string TodayKey() {
    const TLocalFields now = NowLocalFields();
    return DateKey(now.Year, now.Month, now.Day);
}

std::string DateKeyText(const std::string& key) {
    // Positions 7, 5 and 1 take day, month and year, so YYYYMMDD becomes DD.MM.YYYY. An empty key
    // yields "..", which becomes empty.
    return EmptyWhenOnly(
        CopyPart(key, 7, 2) + "." + CopyPart(key, 5, 2) + "." + CopyPart(key, 1, 4), "..");
}

void TLapWatch::Init() {
    Start = Centiseconds();
}

// Start 8639000 (23:59:50.00) and now 500 (00:00:05.00) give 500 + 8640000 − 8639000 = 1500, that
// is 15 s. Only one midnight crossing is accounted for.
int32_t TLapWatch::Elapsed() {
    const int32_t now = Centiseconds();
    // A start later in the day than now means midnight has passed since.
    return Start > now ? now + kCentisecondsPerDay - Start : now - Start;
}

} // namespace kelvar
