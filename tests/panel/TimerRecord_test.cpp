// A panel's record in the settings file: the "Time" encoding both ways, the 10000-day boundary,
// hand-edited values out of range, the lock, and a save that touches only its own keys.

#include "tests/panel/PanelTestKit.h"

#include <QtTest/QtTest>

namespace kelvar {

// Qt Test case for a panel's saved record; the slots with a `_data` twin run once for every row.
class TimerRecordTest : public QObject {
    Q_OBJECT

private slots:
    void savesTime_data();
    void savesTime();
    void loadsRecord_data();
    void loadsRecord();
    void outOfRangeTimeReadsAsZeroAndSavesReadably_data();
    void outOfRangeTimeReadsAsZeroAndSavesReadably();
    void restartCountsClosedTimeOnlyWithOffTime_data();
    void restartCountsClosedTimeOnlyWithOffTime();
    void savesNameAndLock();
    void singleSaveChangesOnlyItsOwnKeys();
};

namespace {

void WriteRecord(const std::string& section, const QString& time, const QString& lock) {
    if (time != "<none>") {
        Settings.WriteString(section, "Time", time.toStdString());
    }
    Settings.WriteString(section, "Name", "Stored");
    if (lock != "<none>") {
        Settings.WriteString(section, "Lock", lock.toStdString());
    }
}

} // namespace

// The clock stands at 10:30 on 13 December 2023 (day 45273.4375) when the state is set up;
// "later" passes before the save.
void TimerRecordTest::savesTime_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("offTime");
    QTest::addColumn<double>("elapsedSeconds");
    QTest::addColumn<int>("laterMs");
    QTest::addColumn<QString>("time");
    // Stopped values are stored as elapsed days: 129600 s is 1.5 days, and 7200 s is 2/24 =
    // 0.083333, whether or not off time is on; waiting before the save changes neither.
    QTest::newRow("stopped at 1.5 days") << false << false << 129600.0 << 5000 << "1.500000";
    QTest::newRow("stopped with off time") << false << true << 7200.0 << 5000 << "0.083333";
    QTest::newRow("stopped at zero") << false << false << 0.0 << 0 << "0.000000";
    // A running timer without off time stores its elapsed time negated: 21600 s is a quarter day,
    // -0.250000.
    QTest::newRow("running at a quarter day") << true << false << 21600.0 << 0 << "-0.250000";
    // The save takes the clock, not the last refresh.
    QTest::newRow("running, saved later") << true << false << 21600.0 << 86400 << "-0.251000";
    // With off time, a running timer stores its start moment as a day number instead; started at
    // 10:30 with nothing counted, that is 45273.4375, even though 2 h pass before the save.
    QTest::newRow("running with off time started at 10:30")
        << true << true << 0.0 << 7200000 << "45273.437500";
    // 40 ms is 0.00000046 day, which rounds to zero at six places and is written without a minus
    // sign; 50 ms is 0.00000058 day, which rounds to -0.000001.
    QTest::newRow("running for 40 ms") << true << false << 0.0 << 40 << "0.000000";
    QTest::newRow("running for 50 ms") << true << false << 0.0 << 50 << "-0.000001";
    // The clock was set back below the start: stored as zero, never as a start moment.
    QTest::newRow("running, clock set back") << true << false << 10.0 << -60000 << "0.000000";
    QTest::newRow("running, clock set back a day")
        << true << false << 0.0 << -86400000 << "0.000000";
}

void TimerRecordTest::savesTime() {
    QFETCH(bool, running);
    QFETCH(bool, offTime);
    QFETCH(double, elapsedSeconds);
    QFETCH(int, laterMs);
    QFETCH(QString, time);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(4);
    // Off time is set before the state, so SetState sees the mode the save will use.
    panel->cbFullTime->SetChecked(offTime);
    PanelTestKit::SetState(*panel, running, elapsedSeconds * kSecond);
    kit.Clock.Advance(std::chrono::milliseconds(laterMs));

    // Saving goes to the in-memory settings document, so ReadString sees the value without a
    // flush.
    panel->SaveTimer();

    std::string stored;
    QVERIFY(Settings.ReadString("Timer4", "Time", "", stored));
    QCOMPARE(QString::fromStdString(stored), time);
}

// The clock stands at 12:30 on 13 December 2023 while the record loads; "label" is what the
// next tick, half a second later, shows.
void TimerRecordTest::loadsRecord_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("offTime");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("label");
    // 12:30 is day 45273.520833. Values up to 10000 are elapsed days (positive means stopped,
    // negative means running), and larger values are start moments of a running off-time timer:
    // 45273.4375 is 10:30, so the label shows 2 h.
    QTest::newRow("stopped 1.5 days") << "1.500000"
                                      << "0" << false << false << false << "1 12:00:00";
    QTest::newRow("running a quarter day") << "-0.250000"
                                           << "0" << true << false << false << "0 06:00:00";
    QTest::newRow("started 10:30 with off time") << "45273.437500"
                                                 << "0" << true << true << false << "0 02:00:00";
    QTest::newRow("10000 days stopped") << "10000.000000"
                                        << "0" << false << false << false << "10000 00:00:00";
    // 0.0864 s after the 10000th day: a start moment.
    QTest::newRow("just above 10000") << "10000.000001"
                                      << "0" << true << true << false << "35273 12:30:00";
    QTest::newRow("zero") << "0.000000"
                          << "0" << false << false << false << "0 00:00:00";
    // Negative zero, an empty value, a missing key and unreadable text all load as a stopped zero.
    QTest::newRow("negative zero") << "-0.000000"
                                   << "0" << false << false << false << "0 00:00:00";
    QTest::newRow("empty") << ""
                           << "0" << false << false << false << "0 00:00:00";
    QTest::newRow("missing") << "<none>"
                             << "<none>" << false << false << false << "0 00:00:00";
    // A comma is accepted as the decimal separator, so "0,5" is half a day.
    QTest::newRow("comma separator") << "0,5"
                                     << "0" << false << false << false << "0 12:00:00";
    QTest::newRow("not a number") << "soon"
                                  << "0" << false << false << false << "0 00:00:00";
    // Any non-zero Lock locks the timer, including 2 and -1.
    QTest::newRow("Lock=1") << "0.000000"
                            << "1" << false << false << true << "0 00:00:00";
    QTest::newRow("Lock=2") << "2.000000"
                            << "2" << false << false << true << "2 00:00:00";
    QTest::newRow("Lock=-1, running") << "-0.500000"
                                      << "-1" << true << false << true << "0 12:00:00";
}

void TimerRecordTest::loadsRecord() {
    QFETCH(QString, time);
    QFETCH(QString, lock);
    QFETCH(bool, running);
    QFETCH(bool, offTime);
    QFETCH(bool, locked);
    QFETCH(QString, label);
    PanelTestKit kit(At(2023, 12, 13, 12h + 30min));
    WriteRecord("Timer1", time, lock);

    auto* panel = kit.AddPanel(1);

    QCOMPARE(panel->IsRunning(), running);
    QCOMPARE(panel->cbFullTime->Checked(), offTime);
    QCOMPARE(panel->Locked, locked);
    // A locked name field is shown silver instead of the window colour.
    QCOMPARE(panel->NimiEdit->Color(), locked ? TColor::clSilver : TColor::clWindow);
    QVERIFY(panel->AikaLb->Caption() != "242 23:54:23");
    QCOMPARE(CaptionOf(panel), QString(running ? "Stop" : "Start"));
    QCOMPARE(panel->StartBtn->FontColor(), running ? TColor::clRed : TColor::clGreen);
    QCOMPARE(panel->ResetBtn->Caption(), std::string("Reset"));
    QCOMPARE(panel->size(), QSize(113, 73));
    // Loading sets the last tick to the moment of loading.
    QCOMPARE(panel->LastTick, NowDayTime());
    kit.Clock.Advance(500ms);
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), label);
}

// A hand-edited "Time" whose elapsed time the label could not show reads as zero, so no tick
// fails and the next save writes a value that reads back. Lenient reading stops at "e".
void TimerRecordTest::outOfRangeTimeReadsAsZeroAndSavesReadably_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("saved");
    // "-99999999999" is a running timer with more elapsed days than the label can show, so it
    // loads as zero; the 301-digit start moment is treated the same way.
    QTest::newRow("far below zero") << "-99999999999"
                                    << "0 00:00:00"
                                    << "0.000000";
    QTest::newRow("start moment far ahead") << "1" + QString(300, '0') << "0 00:00:00"
                                            << "0.000000";
    // Reading stops at "e", so "1e300" is a stopped timer at 1 day.
    QTest::newRow("exponent is not read") << "1e300"
                                          << "1 00:00:00"
                                          << "1.000000";
    // A start moment far ahead but inside the range is a running timer gone negative.
    QTest::newRow("start moment ahead, in range") << "2000000000"
                                                  << "-1999954726 -13:-30:00"
                                                  << "2000000000.000000";
}

void TimerRecordTest::outOfRangeTimeReadsAsZeroAndSavesReadably() {
    QFETCH(QString, time);
    QFETCH(QString, label);
    QFETCH(QString, saved);
    PanelTestKit kit;
    WriteRecord("Timer1", time, "0");
    auto* panel = kit.AddPanel(1);
    // The label is checked straight after loading, before any tick.
    QCOMPARE(LabelOf(panel), label);

    kit.Clock.Advance(1s);
    panel->RefreshTime();
    panel->SaveTimer();
    // Flushed so the saved value is read from the file, and the second panel loads what the first
    // one saved.
    Settings.Flush();

    QCOMPARE(QString::fromStdString(kit.StoredValue("Timer1", "Time")), saved);
    auto* reloaded = kit.AddPanel(1);
    QCOMPARE(reloaded->IsRunning(), panel->IsRunning());
    QCOMPARE(reloaded->cbFullTime->Checked(), panel->cbFullTime->Checked());
}

// Saved while running with 1.5 hours counted, then the program is closed for three hours.
void TimerRecordTest::restartCountsClosedTimeOnlyWithOffTime_data() {
    QTest::addColumn<bool>("offTime");
    QTest::addColumn<QString>("label");
    QTest::newRow("without off time") << false << "0 01:30:00";
    QTest::newRow("with off time") << true << "0 04:30:00";
}

void TimerRecordTest::restartCountsClosedTimeOnlyWithOffTime() {
    QFETCH(bool, offTime);
    QFETCH(QString, label);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    panel->cbFullTime->SetChecked(offTime);
    // 1.5/24 of a day is 1.5 hours counted.
    PanelTestKit::SetState(*panel, true, 1.5 / 24);
    panel->SaveTimer();
    Settings.Flush();
    kit.Clock.Advance(3h);
    // Reloads the default settings file three hours later, as a restart would.
    Settings.Init("");

    auto* restarted = kit.AddPanel(1);

    QVERIFY(restarted->IsRunning());
    QCOMPARE(restarted->cbFullTime->Checked(), offTime);
    kit.Clock.Advance(500ms);
    restarted->RefreshTime();
    // Without off time, the negated elapsed time resumes at 1:30; with off time, the stored start
    // moment also counts the 3 hours the program was closed, giving 4:30.
    QCOMPARE(LabelOf(restarted), label);
}

void TimerRecordTest::savesNameAndLock() {
    PanelTestKit kit;
    // The name's "=", ";", brackets and non-ASCII bytes must all come back unchanged from the
    // settings file.
    auto* panel = kit.AddPanel(2, "K\xE4ytt\xF6 = 1; [x]");
    panel->SaveTimer();
    std::string value;
    QVERIFY(Settings.ReadString("Timer2", "Name", "", value));
    QCOMPARE(value, std::string("K\xE4ytt\xF6 = 1; [x]"));
    QVERIFY(Settings.ReadString("Timer2", "Lock", "", value));
    QCOMPARE(value, std::string("0"));
    // After locking, the next save writes Lock=1 in place of 0.
    panel->LockTimer();
    panel->SaveTimer();
    QVERIFY(Settings.ReadString("Timer2", "Lock", "", value));
    QCOMPARE(value, std::string("1"));
}

void TimerRecordTest::singleSaveChangesOnlyItsOwnKeys() {
    PanelTestKit kit;
    // Written straight to the default settings file and then loaded, so the save works on a
    // document that already holds other sections and keys.
    const QByteArray before = "[Kellomaro]\r\nHorizontal=1\r\nPaikka=10,20\r\n\r\n"
                              "[Timer1]\r\nTime=0.500000\r\nName=First\r\nLock=0\r\n\r\n"
                              "[Timer2]\r\nTime=-0.100000\r\nName=Second\r\nLock=1\r\n";
    QFile file(QString::fromStdString(DefaultIniFile()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    Settings.Init("");
    auto* panel = kit.AddPanel(2, "Renamed");
    PanelTestKit::SetState(*panel, false, 0.25);

    // Timer2 was loaded with Lock=1, and its lock line is rewritten unchanged.
    panel->SaveTimer();
    Settings.Flush();

    QByteArray expected = before;
    expected.replace("Time=-0.100000", "Time=0.250000");
    expected.replace("Name=Second", "Name=Renamed");
    // Only the Time and Name values of Timer2 change; every other byte, including the line ends
    // and blank lines, stays as it was.
    QCOMPARE(PanelTestKit::FileBytes(DefaultIniFile()), expected);
}

} // namespace kelvar

// Generates a main that creates the application object and runs this test object.
QTEST_MAIN(kelvar::TimerRecordTest)
#include "TimerRecord_test.moc"
