#include "tests/toolkit/TestMain.h"

#include "WindowTestKit.h"

#include <QCoreApplication>

#include <fstream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();

// AddressSanitizer holds up to 256 MB of freed memory back from reuse, and keeps allocation
// stacks in a table that only grows; through Qt's code, built without frame pointers, many
// stacks come out new. Both grow the resident size by themselves, so both are off here and
// the figure is the program's. Leaks are still reported at exit; for their stacks, run with
// ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0:malloc_context_size=0";
}
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__linux__)
#include <unistd.h>
#endif

using namespace kelvar;

namespace {

constexpr int kTimers = 10;
// The last two run on their own, beside whichever unlocked timer runs.
constexpr int kLockedTimers = 2;
constexpr int kTicksPerHour = 3600;
constexpr int kTicksPerDay = 24 * kTicksPerHour;
// A start or a stop every minute, on each timer in turn.
constexpr int kTicksPerClick = 60;
// The resident size at the end of the day may pass that after the first hour by this much.
constexpr double kAllowedGrowth = 0.05;

QStringList TimerSet() {
    QStringList lines;
    for (int i = 1; i <= kTimers; ++i) {
        const bool locked = i > kTimers - kLockedTimers;
        lines << QStringLiteral("[Timer%1]").arg(i) << "Time=0"
              << QStringLiteral("Name=Task %1").arg(i) << (locked ? "Lock=1" : "Lock=0");
    }
    return lines;
}

// Free memory the allocator still holds goes back first, so that the figure is what the
// program holds and not when the allocator last returned memory.
void ReturnFreeMemory() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

long ResidentBytes() {
#if defined(__linux__)
    ReturnFreeMemory();
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#else
    return 0;
#endif
}

double Megabytes(long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The panels' run states after a day of clicks on one panel a minute in turn, by the window's
// rule: starting or stopping an unlocked panel stops every other unlocked one, while a locked
// panel changes only itself.
std::vector<bool> ExpectedRunStates() {
    std::vector<bool> running(kTimers, false);
    for (int click = 1; click <= kTicksPerDay / kTicksPerClick; ++click) {
        const int clicked = click % kTimers;
        const bool locked = clicked >= kTimers - kLockedTimers;
        running[clicked] = !running[clicked];
        for (int other = 0; other < kTimers - kLockedTimers && !locked; ++other) {
            if (other != clicked) {
                running[other] = false;
            }
        }
    }
    return running;
}

} // namespace

class SimulatedDayTest : public QObject {
    Q_OBJECT

private slots:
    void memoryStaysFlatOverADay();
};

// A day of one-second ticks on the shown window, with the clicks, saves and repaints they
// bring: what the first hour has built up must be all the memory the program ever needs.
void SimulatedDayTest::memoryStaysFlatOverADay() {
#if !defined(__linux__)
    QSKIP("The resident size is read from /proc/self/statm");
#endif
    WindowTestKit kit;
    kit.WriteSettings(TimerSet());
    TAjastinForm& window = kit.Open();
    window.show();
    QCOMPARE(kit.Panels().size(), std::size_t{kTimers});
    long afterFirstHour = 0;
    for (int tick = 1; tick <= kTicksPerDay; ++tick) {
        kit.Clock.Advance(1s);
        QVERIFY(QMetaObject::invokeMethod(window.Timer, "timeout"));
        if (tick % kTicksPerClick == 0) {
            kit.Panel((tick / kTicksPerClick) % kTimers)->StartBtn->click();
        }
        QCoreApplication::processEvents();
        if (tick == kTicksPerHour) {
            afterFirstHour = ResidentBytes();
        }
    }
    const long atEnd = ResidentBytes();
    qInfo("Resident size after the first hour %.1f MB, after the day %.1f MB (%+.2f %%)",
          Megabytes(afterFirstHour), Megabytes(atEnd),
          100.0 * static_cast<double>(atEnd - afterFirstHour) /
              static_cast<double>(afterFirstHour));
    std::vector<bool> running;
    for (const TAjastinFrame* panel : kit.Panels()) {
        running.push_back(panel->IsRunning());
    }
    QCOMPARE(running, ExpectedRunStates());
    QVERIFY(static_cast<double>(atEnd) <=
            static_cast<double>(afterFirstHour) * (1 + kAllowedGrowth));
}

KELVAR_TEST_MAIN(SimulatedDayTest)
#include "SimulatedDay_test.moc"
