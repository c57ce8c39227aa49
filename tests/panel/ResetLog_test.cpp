// The reset log beside the program: the line byte for byte, appending, no line for nothing
// counted, a log that cannot be opened, and a write that fails after opening.

#include "tests/panel/PanelTestKit.h"
#include "tests/support/TestFiles.h"
#include "toolkit/Application.h"

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

#include <stdexcept>

namespace kelvar {

// Qt Test case whose private slots run as test functions in declaration order; each slot with a
// `_data` twin runs once for every row that twin adds, with the row's columns read back through
// QFETCH.
class ResetLogTest : public QObject {
    Q_OBJECT

private slots:
    void writesLine_data();
    void writesLine();
    void appendsBelowEarlierLines();
    void logsBesideProgramInDottedDirectory();
    void logsLabelValueUnderASecond();
    void writesNothingWithoutElapsedTime_data();
    void writesNothingWithoutElapsedTime();
    void readsDateBeforeTime();
    void resetsWithoutLineWhenLogCannotBeOpened();
    void failedWriteStopsTheResetAndIsReported();
    void writeCutShortLeavesNoPartOfTheLine();
};

namespace {

// Where every test here expects the reset log: kelvar.log in the kit's own directory.
std::string LogPath(const PanelTestKit& kit) {
    return kit.Path("kelvar.log");
}

} // namespace

// Reset at 10:30:05 on 13 December 2023, the label last showing 1 hour, 1 minute, 1.5 seconds.
void ResetLogTest::writesLine_data() {
    // The name field is 25 bytes wide whatever the timer number: "Meeting" (7 bytes) gets 18
    // spaces, an empty name gets 25, the 33-byte name keeps only "Customer project planning"
    // (8+1+7+1+8 = 25), and the 7-byte non-ASCII name is padded by byte count and written
    // unconverted.
    QTest::addColumn<int>("timerNo");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("example") << 2 << QByteArray("Meeting")
                             << QByteArray("Timer2 Meeting                  : 13.12.2023 10:30:05 "
                                           "/ 0 01:01:01\r\n");
    QTest::newRow("two-digit number") << 12 << QByteArray("Meeting")
                                      << QByteArray("Timer12 Meeting                  : "
                                                    "13.12.2023 10:30:05 / 0 01:01:01\r\n");
    QTest::newRow("empty name") << 1 << QByteArray()
                                << QByteArray("Timer1                          : 13.12.2023 "
                                              "10:30:05 / 0 01:01:01\r\n");
    QTest::newRow("name cut after 25") << 3 << QByteArray("Customer project planning meeting")
                                       << QByteArray("Timer3 Customer project planning: "
                                                     "13.12.2023 10:30:05 / 0 01:01:01\r\n");
    QTest::newRow("name in Windows-1252")
        << 4 << QByteArray("K\xE4ytt\xF6\x80")
        << QByteArray("Timer4 K\xE4ytt\xF6\x80                  : "
                      "13.12.2023 10:30:05 / 0 01:01:01\r\n");
}

void ResetLogTest::writesLine() {
    QFETCH(int, timerNo);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, line);
    // Elapsed is 3661.5 s = 1 h 1 min 1.5 s, logged as "0 01:01:01" with the half second dropped;
    // the stamp is the click time, day.month.year and then hours:minutes:seconds.
    PanelTestKit kit(At(2023, 12, 13, 10h + 30min + 5s));
    auto* panel = kit.AddPanel(timerNo, name.toStdString());
    PanelTestKit::SetState(*panel, false, 3661.5 * kSecond);

    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);

    // The whole file is compared, so it must hold exactly one CR LF line and nothing else.
    QCOMPARE(PanelTestKit::FileBytes(LogPath(kit)), line);
}

void ResetLogTest::appendsBelowEarlierLines() {
    PanelTestKit kit;
    QFile earlier(QString::fromStdString(LogPath(kit)));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    // The earlier content must survive, so the log is appended to and never truncated.
    earlier.write("kept\r\n");
    earlier.close();
    auto* panel = kit.AddPanel(1, "A");
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.RunTicks(*panel, 3);
    kit.Clock.Advance(500ms);
    panel->RefreshTime();
    // First reset at 10:30:03.5 after a 3.5 s count: stamp 10:30:03, elapsed 00:00:03.
    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);
    kit.RunTicks(*panel, 2);
    kit.Clock.Advance(500ms);
    panel->RefreshTime();
    // The second line counts only the 2.5 s since the first reset (00:00:02), so a reset restarts
    // the count from the click.
    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);

    QCOMPARE(PanelTestKit::FileBytes(LogPath(kit)),
             QByteArray("kept\r\n"
                        "Timer1 A                        : 13.12.2023 10:30:03 / 0 00:00:03\r\n"
                        "Timer1 A                        : 13.12.2023 10:30:06 / 0 00:00:02\r\n"));
    // Resetting a running timer leaves it running.
    QVERIFY(panel->IsRunning());
}

// The program has no extension of its own, so the last dot of the path is in a directory
// name; the log still goes beside the program.
void ResetLogTest::logsBesideProgramInDottedDirectory() {
    PanelTestKit kit;
    QVERIFY(QDir(QString::fromStdString(kit.Path(""))).mkdir("my.dir"));
    // The program path is `.../my.dir/kelvar`; cutting at the last dot would give `.../my.log`,
    // which is what the final check rules out.
    SetExecutablePath(kit.Path("my.dir/kelvar"));
    auto* panel = kit.AddPanel(1, "A");
    PanelTestKit::SetState(*panel, false, 61 * kSecond);

    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);

    QVERIFY(PanelTestKit::FileBytes(kit.Path("my.dir/kelvar.log")).startsWith("Timer1 A "));
    QVERIFY(!QFile::exists(QString::fromStdString(kit.Path("my.log"))));
}

// The line logs the last refresh, not the time up to the click.
void ResetLogTest::logsLabelValueUnderASecond() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1, "A");
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.Clock.Advance(400ms);
    panel->RefreshTime();
    kit.Clock.Advance(900ms);
    // The label last showed 0.4 s, which is above zero, so a line is written even though it reads
    // 00:00:00; the stamp is the click at 1.3 s, shown as 10:30:01.
    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);

    QCOMPARE(PanelTestKit::FileBytes(LogPath(kit)),
             QByteArray("Timer1 A                        : 13.12.2023 10:30:01 / 0 00:00:00\r\n"));
}

void ResetLogTest::writesNothingWithoutElapsedTime_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<double>("shown");
    // In every row the shown value is zero or below, so no line is written, even though 1.5 s pass
    // on the clock before the click.
    QTest::newRow("never started") << false << 0.0;
    QTest::newRow("started, not yet refreshed") << true << 0.0;
    QTest::newRow("clock set back") << true << -30 * kSecond;
}

void ResetLogTest::writesNothingWithoutElapsedTime() {
    QFETCH(bool, running);
    QFETCH(double, shown);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1, "A");
    PanelTestKit::SetState(*panel, running, shown);
    kit.Clock.Advance(1500ms);

    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);

    QVERIFY(!QFile::exists(QString::fromStdString(LogPath(kit))));
    // The reset keeps the running state it found.
    QCOMPARE(panel->IsRunning(), running);
    // The record is still saved, with zero elapsed, although nothing was logged.
    QCOMPARE(kit.StoredValue("Timer1", "Time"), std::string("0.000000"));
}

// At the stroke of midnight the old date can meet the new time, never the other way round.
void ResetLogTest::readsDateBeforeTime() {
    WallTime next = At(2023, 12, 13, 23h + 59min + 59s + 999ms);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1, "A");
    PanelTestKit::SetState(*panel, false, 0.5);
    // Each call returns a moment 1 ms after the one before. The first call gives 13.12 at
    // 23:59:59.999 and the second gives 14.12 at 00:00:00.000, so "13.12.2023 00:00:00" proves the
    // date is read in an earlier call than the time.
    SetWallClock([&next] {
        const WallTime now = next;
        next += 1ms;
        return now;
    });

    // Called directly rather than through the button, so the stored state plays no part.
    panel->WriteResetLog();

    QCOMPARE(PanelTestKit::FileBytes(LogPath(kit)),
             QByteArray("Timer1 A                        : 13.12.2023 00:00:00 / 0 12:00:00\r\n"));
}

void ResetLogTest::resetsWithoutLineWhenLogCannotBeOpened() {
    PanelTestKit kit;
    // A directory at the log's path makes opening it as a file fail.
    QVERIFY(QDir().mkdir(QString::fromStdString(LogPath(kit))));
    auto* panel = kit.AddPanel(1, "A");
    PanelTestKit::SetState(*panel, false, 0.5);

    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);

    // The reset still completes: mark, label and stored time all go to zero.
    QCOMPARE(panel->Mark, 0.0);
    QCOMPARE(LabelOf(panel), QString("0 00:00:00"));
    QCOMPARE(kit.StoredValue("Timer1", "Time"), std::string("0.000000"));
    // Nothing is created inside the directory.
    QVERIFY(QDir(QString::fromStdString(LogPath(kit))).isEmpty());
}

// A full disk after the log was opened: the error reaches the standard error report, and the
// timer keeps its time with nothing saved.
void ResetLogTest::failedWriteStopsTheResetAndIsReported() {
    if (!QFile::exists("/dev/full")) {
        QSKIP("needs /dev/full");
    }
    PanelTestKit kit;
    // Opening /dev/full succeeds but every write to it fails for lack of space, which is the
    // failure this test needs.
    QVERIFY(QFile::link("/dev/full", QString::fromStdString(LogPath(kit))));
    auto* panel = kit.AddPanel(1, "A");
    PanelTestKit::SetState(*panel, true, 0.5);
    // Kept so the test can show that the failed reset leaves the mark untouched.
    const DayTime mark = panel->Mark;
    QStringList reported;
    // Message boxes are handed to this collector instead of being shown, so the report can be
    // counted.
    TApplication::SetModalRunnerForTesting(
        [&reported](QMessageBox& box) { reported << box.text(); });

    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);
    // The empty function restores the normal modal runner before the checks run.
    TApplication::SetModalRunnerForTesting({});

    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains("kelvar.log"), qPrintable(reported.first()));
    QCOMPARE(panel->Mark, mark);
    QCOMPARE(LabelOf(panel), QString("0 12:00:00"));
    // "Time" was never written, so the failure came before the save.
    QCOMPARE(kit.StoredValue("Timer1", "Time"), std::string("<none>"));
    // Called directly, the handler lets TIoError escape; the single report counted above therefore
    // comes from the error handling around the click, not from the handler itself.
    QVERIFY_THROWS_EXCEPTION(TIoError, panel->ResetBtnClick(panel->ResetBtn));
}

// A full disk that takes the first bytes of the line only: they are cut off again, so that the
// next line follows the old ones directly.
void ResetLogTest::writeCutShortLeavesNoPartOfTheLine() {
    PanelTestKit kit;
    const QByteArray earlier = "kept\r\n";
    QFile log(QString::fromStdString(LogPath(kit)));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(earlier);
    log.close();
    auto* panel = kit.AddPanel(1, "A");
    PanelTestKit::SetState(*panel, false, 0.5);
    QStringList reported;
    TApplication::SetModalRunnerForTesting(
        [&reported](QMessageBox& box) { reported << box.text(); });
    {
        // The limit leaves room for 6 + 10 = 16 bytes, so only the first 10 bytes of the line can
        // be written before the write fails.
        ScopedFileSizeLimit roomForTenBytes(earlier.size() + 10);
        QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);
    }
    TApplication::SetModalRunnerForTesting({});
    QCOMPARE(reported.size(), 1);
    // The 10 written bytes were cut off again, so the file is back to its earlier 6 bytes.
    QCOMPARE(PanelTestKit::FileBytes(LogPath(kit)), earlier);
    // The mark keeps the -0.5 it had for the 0.5 day set up above, so the reset did not happen.
    QCOMPARE(panel->Mark, -0.5);

    // Without the limit the same reset succeeds, and its line follows "kept\r\n" directly.
    QTest::mouseClick(panel->ResetBtn, Qt::LeftButton);
    QCOMPARE(PanelTestKit::FileBytes(LogPath(kit)),
             earlier + "Timer1 A                        : 13.12.2023 10:30:00 / 0 12:00:00\r\n");
    QCOMPARE(panel->Mark, 0.0);
}

} // namespace kelvar

// Builds the program's application object first, then runs every slot of the test object with the
// command-line arguments.
int main(int argc, char** argv) {
    kelvar::TApplication app(argc, argv);
    kelvar::ResetLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ResetLog_test.moc"
