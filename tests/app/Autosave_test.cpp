// The minute's autosave while any timer runs, decided on the tick from the fake clock; a failing
// autosave reported once; and a full save that reaches the file in one write.

#include "tests/toolkit/TestMain.h"

#include "WindowTestKit.h"

#include "tests/support/TestFiles.h"

#include "toolkit/Application.h"

#include <QDir>

#include <functional>
#include <vector>

using namespace kelvar;

namespace {

// A comment line: every full save drops it, so its absence shows that a save ran.
const QString kMarker = QStringLiteral(";not saved yet");

QStringList WithMarker(const QStringList& lines) {
    return QStringList{kMarker} + lines;
}

bool Saved(const WindowTestKit& kit) {
    return !kit.SettingsBytes().contains(kMarker.toLatin1());
}

// Puts the marker back into the file as it stands, so that the next save shows too.
void Rearm() {
    QFile file(QString::fromStdString(DefaultIniFile()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kMarker.toLatin1() + "\r\n" + bytes);
}

// A tick as the window's timer delivers it.
void Tick(TAjastinForm& window) {
    QVERIFY(QMetaObject::invokeMethod(window.Timer, "timeout"));
}

void NextSecond(WindowTestKit& kit, TAjastinForm& window) {
    kit.Clock.Advance(1s);
    Tick(window);
}

// Ticks once a second for the given number of seconds and returns the seconds after which the
// file had been saved. Before each tick, `act` may do what a user does at that second.
std::vector<int> SaveSeconds(WindowTestKit& kit, TAjastinForm& window, int seconds,
                             const std::function<void(int)>& act = {}) {
    std::vector<int> saved;
    for (int second = 1; second <= seconds; ++second) {
        kit.Clock.Advance(1s);
        if (act) {
            act(second);
        }
        Tick(window);
        if (Saved(kit)) {
            saved.push_back(second);
            Rearm();
        }
    }
    return saved;
}

// Records the settings file as it stands when the base form writes the placement, which is
// right after the whole set's own write.
class TPlacementProbe : public TAjastinForm {
public:
    QByteArray FileBeforePlacementWrite;

    void SavePlacement() override {
        QFile file(QString::fromStdString(DefaultIniFile()));
        FileBeforePlacementWrite = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        TAjastinForm::SavePlacement();
    }
};

class ScopedModalRunner {
public:
    explicit ScopedModalRunner(TModalRunner runner) {
        TApplication::SetModalRunnerForTesting(std::move(runner));
    }
    ~ScopedModalRunner() { TApplication::SetModalRunnerForTesting({}); }
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;
};

} // namespace

class AutosaveTest : public QObject {
    Q_OBJECT

private slots:
    void savesOnceAMinuteWhileAnyTimerRuns_data();
    void savesOnceAMinuteWhileAnyTimerRuns();
    void autosaveWritesTheTimeCountedSoFar();
    void aClickSaveRestartsTheMinute();
    void clockSetBackMakesASaveDue();
    void failingAutosaveIsReportedOnceAndRetried();
    void wholeSetAndPlacementReachTheFileInOneWrite();
};

void AutosaveTest::savesOnceAMinuteWhileAnyTimerRuns_data() {
    QTest::addColumn<QStringList>("timers");
    QTest::addColumn<std::vector<int>>("saved");
    const std::vector<int> everyMinute = {60, 120, 180};
    QTest::newRow("every timer stopped") << QStringList{"[Timer1]", "Time=0.5", "Name=A", "Lock=0",
                                                        "[Timer2]", "Time=0",   "Name=B", "Lock=1"}
                                         << std::vector<int>{};
    QTest::newRow("an unlocked timer runs")
        << QStringList{"[Timer1]", "Time=0.5",   "Name=A", "Lock=0",
                       "[Timer2]", "Time=-0.25", "Name=B", "Lock=0"}
        << everyMinute;
    QTest::newRow("a locked timer runs")
        << QStringList{"[Timer1]", "Time=-0.25", "Name=A", "Lock=1"} << everyMinute;
    // Started at 10:30 on the test clock's day, counting off time: its stored value stays the
    // same, yet the set is saved all the same.
    QTest::newRow("a timer counting off time runs")
        << QStringList{"[Timer1]", "Time=45273.4375", "Name=A", "Lock=0"} << everyMinute;
}

void AutosaveTest::savesOnceAMinuteWhileAnyTimerRuns() {
    QFETCH(QStringList, timers);
    QFETCH(std::vector<int>, saved);
    WindowTestKit kit;
    kit.WriteSettings(WithMarker(timers));
    TAjastinForm& window = kit.Open();
    QCOMPARE(SaveSeconds(kit, window, 190), saved);
}

// 60 seconds are 0.000694 days; a running timer without "Off time" is stored as minus its
// elapsed time.
void AutosaveTest::autosaveWritesTheTimeCountedSoFar() {
    WindowTestKit kit;
    kit.WriteSettings(WithMarker({"[Timer1]", "Time=-0.25", "Name=A", "Lock=0"}));
    TAjastinForm& window = kit.Open();
    for (int second = 1; second < 60; ++second) {
        NextSecond(kit, window);
    }
    QCOMPARE(kit.Stored("Timer1", "Time"), std::string("-0.25"));
    NextSecond(kit, window);
    QCOMPARE(kit.Stored("Timer1", "Time"), std::string("-0.250694"));
    QCOMPARE(kit.Stored("Timer1", "Name"), std::string("A"));
    QVERIFY(kit.Stored("Kellomaro", "Paikka") != "<none>");
}

// Starting the second timer at second 30 saves the set; the next save is a minute after it.
void AutosaveTest::aClickSaveRestartsTheMinute() {
    WindowTestKit kit;
    kit.WriteSettings(WithMarker(
        {"[Timer1]", "Time=-0.25", "Name=A", "Lock=0", "[Timer2]", "Time=0", "Name=B", "Lock=0"}));
    TAjastinForm& window = kit.Open();
    const auto clickAt30 = [&kit](int second) {
        if (second == 30) {
            kit.Panel(1)->StartBtn->click();
        }
    };
    QCOMPARE(SaveSeconds(kit, window, 160, clickAt30), (std::vector<int>{30, 90, 150}));
}

// Without this, a clock set back an hour would leave a running timer unsaved for that hour.
void AutosaveTest::clockSetBackMakesASaveDue() {
    WindowTestKit kit;
    kit.WriteSettings(WithMarker({"[Timer1]", "Time=-0.25", "Name=A", "Lock=0"}));
    TAjastinForm& window = kit.Open();
    const auto setBackAt10 = [&kit](int second) {
        if (second == 10) {
            kit.Clock.Advance(-1h);
        }
    };
    QCOMPARE(SaveSeconds(kit, window, 75, setBackAt10), (std::vector<int>{10, 70}));
}

// The failed save is shown once: the ticks that arrive while the report is open (through its
// nested loop) start no second report. The old file stays, and the next minute tries again.
void AutosaveTest::failingAutosaveIsReportedOnceAndRetried() {
    WindowTestKit kit;
    kit.WriteSettings(WithMarker({"[Timer1]", "Time=-0.25", "Name=A", "Lock=0"}));
    const QByteArray before = kit.SettingsBytes();
    TAjastinForm& window = kit.Open();
    QStringList reports;
    ScopedModalRunner runner([&](QMessageBox& box) {
        reports << box.text();
        for (int second = 0; second < 300; ++second) {
            kit.Clock.Advance(1s);
            window.TimerTimer(nullptr);
        }
    });
    {
        ScopedFileSizeLimit tooLarge(16);
        for (int second = 1; second <= 60; ++second) {
            NextSecond(kit, window);
        }
    }
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains("kelvar.ini"), qPrintable(reports[0]));
    QCOMPARE(kit.SettingsBytes(), before);
    QCOMPARE(QDir(kit.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"kelvar.ini"});
    NextSecond(kit, window);
    QVERIFY(Saved(kit));
    // 0.25 days and 361 seconds.
    QCOMPARE(kit.Stored("Timer1", "Time"), std::string("-0.254178"));
    QCOMPARE(reports.size(), 1);
}

// A kill between the set's write and the placement's write must not leave a file without the
// placement: the first write already holds the file as it ends up.
void AutosaveTest::wholeSetAndPlacementReachTheFileInOneWrite() {
    WindowTestKit kit;
    kit.WriteSettings({"[Timer1]", "Time=-0.25", "Name=A", "Lock=0"});
    TFormPtr<TPlacementProbe> window = CreateForm<TPlacementProbe>();
    AjastinForm = window.get();
    TimerWindow = window.get();
    window->SetLeft(300);
    for (int second = 1; second <= 60; ++second) {
        NextSecond(kit, *window);
    }
    const QByteArray saved = kit.SettingsBytes();
    QVERIFY2(saved.contains("\r\nPaikka=300,"), saved.constData());
    QCOMPARE(window->FileBeforePlacementWrite, saved);
}

KELVAR_TEST_MAIN(AutosaveTest)
#include "Autosave_test.moc"
