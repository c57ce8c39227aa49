/*
 * ScopedWallClock installs through SetWallClock a function returning its own stored time, so the
 * code under test sees only times the test sets. ScopedTimeZone sets TZ and calls tzset, then
 * restores or unsets TZ when it goes out of scope.
 */
#pragma once
// Test helpers: a wall clock that stands still until told to move, and a temporary time zone.

#include "support/Clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kelvar {

class ScopedWallClock {
public:
    explicit ScopedWallClock(WallTime start) : now_(start) {
        // The lambda captures this, so the object must outlive every call through the installed
        // clock; copying is deleted because a copy is not the object the lambda reads.
        SetWallClock([this] { return now_; });
    }
    ~ScopedWallClock() { SetWallClock({}); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

    void Set(WallTime t) { now_ = t; }
    template <class Duration> void Advance(Duration d) { now_ += d; }
    WallTime Now() const { return now_; }

private:
    WallTime now_;
};

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        // Records whether TZ was set at all, so the destructor can unset it instead of setting it
        // to some value.
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone.c_str(), 1);
        // tzset makes the C library reread TZ; without it, local time conversions keep the
        // previous zone.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

} // namespace kelvar
