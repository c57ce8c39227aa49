#pragma once
// What the panel tests share: a fixed UTC clock, a temporary program directory holding the
// settings file and the log, a host window, and a timer window that records what it is asked.

#include "panel/KelvarF.h"
#include "support/EkFiles.h"
#include "tests/support/TestClock.h"
#include "toolkit/Fonts.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QtTest>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace kelvar {

using namespace std::chrono_literals;

constexpr DayTime kSecond = 1.0 / 86400;

// Day numbers near 45000 carry about a microsecond of rounding.
inline bool NearlyDays(DayTime a, DayTime b) {
    return std::abs(a - b) < 1e-9;
}

// A moment in UTC, which the tests use as local time.
inline WallTime At(int year, unsigned month, unsigned day, std::chrono::milliseconds time) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    return std::chrono::sys_days{date} + time;
}

// 13 December 2023, 10:30 local time: day 45273.4375.
inline WallTime Dec13At1030() {
    return At(2023, 12, 13, 10h + 30min);
}

inline QString LabelOf(const TAjastinFrame* panel) {
    return QString::fromStdString(panel->AikaLb->Caption());
}

inline QString CaptionOf(const TAjastinFrame* panel) {
    return QString::fromStdString(panel->StartBtn->Caption());
}

class FakeTimerWindow : public TTimerWindow {
public:
    void StopOthers(int32_t timerNo) override {
        Calls << QStringLiteral("StopOthers %1").arg(timerNo);
        if (OnStopOthers) {
            OnStopOthers();
        }
    }
    void SaveAll() override {
        Calls << QStringLiteral("SaveAll");
        if (OnSaveAll) {
            OnSaveAll();
        }
    }

    QStringList Calls;
    std::function<void()> OnStopOthers;
    std::function<void()> OnSaveAll;
};

class PanelTestKit {
public:
    explicit PanelTestKit(WallTime start = Dec13At1030()) : Clock(start) {
        QVERIFY2(Dir.isValid(), "no temporary directory");
        SetExecutablePath(Path("kelvar"));
        Settings.Init("");
        TimerWindow = &Window;
        Host.setFont(PixelFont("System", 13, false));
        Host.resize(113, 73);
    }
    ~PanelTestKit() {
        TimerWindow = nullptr;
        Settings.Done();
        SetExecutablePath("");
    }
    PanelTestKit(const PanelTestKit&) = delete;
    PanelTestKit& operator=(const PanelTestKit&) = delete;

    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    // A panel as the window makes one: numbered, loaded from its record, then named.
    TAjastinFrame* AddPanel(int32_t timerNo, const std::string& name = "Work") {
        auto* panel = new TAjastinFrame(&Host);
        panel->TimerNo = timerNo;
        panel->LoadTimer();
        panel->NimiEdit->SetText(name);
        return panel;
    }

    // Puts a panel into a state: running or stopped with the given elapsed time, refreshed now.
    static void SetState(TAjastinFrame& panel, bool running, DayTime elapsed) {
        panel.Mark = running ? NowDayTime() - elapsed : -elapsed;
        panel.LastTick = NowDayTime();
        panel.RefreshTime();
        panel.ShowRunState();
    }

    // The window's one-second tick, repeated.
    void RunTicks(TAjastinFrame& panel, int count) {
        for (int i = 0; i < count; ++i) {
            Clock.Advance(1s);
            panel.RefreshTime();
        }
    }

    // The settings file's value as a fresh read of the file sees it; "<none>" when missing.
    std::string StoredValue(const std::string& section, const std::string& key) const {
        std::string value;
        const bool found = ReadSetting(section, key, "<none>", value, DefaultIniFile());
        return found ? value : "<none>";
    }

    static QByteArray FileBytes(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared first: the clock and the time zone must be in place before anything reads them.
    ScopedTimeZone Zone{"UTC"};
    ScopedWallClock Clock;
    QTemporaryDir Dir;
    FakeTimerWindow Window;
    QWidget Host;
};

} // namespace kelvar
