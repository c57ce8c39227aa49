/*
 * Checks how the timer window loads its set of timers from the settings file when it opens and
 * writes that set back. Each test uses a fresh WindowTestKit, which gives it its own directory, a
 * clock that only moves when told and a 1024 x 768 screen. A test writes some settings lines or
 * none, opens the window and acts on panels or menus. It then checks panel state or compares the
 * exact bytes of the saved file. In these tests the saved file starts with the [Kellomaro] section
 * and then holds one record per panel in strip order.
 */
#include "tests/toolkit/TestMain.h"

#include "WindowTestKit.h"

using namespace kelvar;

namespace {

QString Label(const TAjastinFrame* panel) {
    return QString::fromStdString(panel->AikaLb->Caption());
}

// Builds the placement line from the window's current left, top, width and height, so the expected
// width and height come from the window itself and not from a loaded Paikka line such as
// 10,20,30,40.
QString PlacementOf(const TAjastinForm& window) {
    return QStringLiteral("Paikka=%1,%2,%3,%4")
        .arg(window.Left())
        .arg(window.Top())
        .arg(window.Width())
        .arg(window.Height());
}

// One saved timer record; the leading empty string is the blank line that the expected bytes put
// before each timer section.
QStringList Record(int timerNo, const QString& time, const QString& name, int lock) {
    return {"", QStringLiteral("[Timer%1]").arg(timerNo), "Time=" + time, "Name=" + name,
            QStringLiteral("Lock=%1").arg(lock)};
}

} // namespace

class TimerSetTest : public QObject {
    Q_OBJECT

private slots:
    void closingWithoutSettingsWritesTheWholeFile();
    void minimizedWindowSavesNoPlacement();
    void loadingStopsAtTheFirstSectionWithoutName();
    void horizontalIsSideBySideOnlyForOne_data();
    void horizontalIsSideBySideOnlyForOne();
    void fallbackPanelLoadsTimer1WithoutName();
    void emptyNameCountsAsFound();
    void restartResumesRunningTimers_data();
    void restartResumesRunningTimers();
    void unlockedStartAfterDeleteSavesTheRenumberedSet();
};

void TimerSetTest::closingWithoutSettingsWritesTheWholeFile() {
    WindowTestKit kit;
    // With no settings file the window opens at 199,242, and its size is read back from the
    // window.
    const QString placement = PlacementOf(kit.Open());
    QCOMPARE(
        placement,
        QStringLiteral("Paikka=199,242,%1,%2").arg(kit.Window->Width()).arg(kit.Window->Height()));
    kit.Close();
    // Closing writes the whole file even though none existed: the direction, the placement and the
    // fallback panel "uusi", stopped at zero with Time written to six decimals.
    QCOMPARE(kit.SettingsBytes(), CrLfLines(QStringList{"[Kellomaro]", "Horizontal=0", placement} +
                                            Record(1, "0.000000", "uusi", 0)));
}

void TimerSetTest::minimizedWindowSavesNoPlacement() {
    WindowTestKit kit;
    // A minimized window drops the Paikka line, and the rest of the file is written as usual.
    kit.Open().SetWindowState(TWindowState::wsMinimized);
    kit.Close();
    QCOMPARE(kit.SettingsBytes(), CrLfLines(QStringList{"[Kellomaro]", "Horizontal=0"} +
                                            Record(1, "0.000000", "uusi", 0)));
}

// Comments, foreign keys and sections, and timers after a gap in the numbers vanish at the
// first save; the direction and placement come first, then the panels in strip order.
void TimerSetTest::loadingStopsAtTheFirstSectionWithoutName() {
    WindowTestKit kit;
    kit.WriteSettings({"; kept by hand", "[Other]", "Key=value", "[Kellomaro]", "Horizontal=1",
                       "Extra=1", "Paikka=10,20,30,40", "[Timer2]", "Time=0.5", "Name=Second",
                       "Lock=2", "[Timer1]", "Name=First", "; note", "[Timer4]", "Name=Fourth"});
    TAjastinForm& window = kit.Open();
    // Timer1 and Timer2 are found whatever their order in the file; the gap at Timer3 stops
    // loading, so Timer4 never becomes a panel.
    QCOMPARE(kit.PanelNames(), (QStringList{"First", "Second"}));
    QVERIFY(window.Horizontal);
    // Lock=2 loads as locked and is saved back as Lock=1; Time=0.5 is half a day, shown as 0
    // 12:00:00.
    QVERIFY(kit.Panel(1)->Locked);
    QCOMPARE(Label(kit.Panel(1)), QStringLiteral("0 12:00:00"));
    QCOMPARE(window.Left(), 10);
    QCOMPARE(window.Top(), 20);
    const QString placement = PlacementOf(window);
    kit.Close();
    // The stopped second timer keeps its loaded time, saved as 0.500000.
    QCOMPARE(kit.SettingsBytes(),
             CrLfLines(QStringList{"[Kellomaro]", "Horizontal=1", placement} +
                       Record(1, "0.000000", "First", 0) + Record(2, "0.500000", "Second", 1)));
}

// Horizontal is true only when the value's leading integer is 1: "1abc" reads as 1, while 2, -1,
// "yes" and a missing key all mean stacked.
void TimerSetTest::horizontalIsSideBySideOnlyForOne_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("1") << "Horizontal=1" << true;
    QTest::newRow("0") << "Horizontal=0" << false;
    QTest::newRow("2") << "Horizontal=2" << false;
    QTest::newRow("-1") << "Horizontal=-1" << false;
    QTest::newRow("1 with junk") << "Horizontal=1abc" << true;
    QTest::newRow("not a number") << "Horizontal=yes" << false;
    QTest::newRow("missing") << "" << false;
}

void TimerSetTest::horizontalIsSideBySideOnlyForOne() {
    QFETCH(QString, line);
    QFETCH(bool, horizontal);
    WindowTestKit kit;
    kit.WriteSettings({"[Kellomaro]", line, "[Timer1]", "Name=A", "[Timer2]", "Name=B"});
    TAjastinForm& window = kit.Open();
    QCOMPARE(window.Horizontal, horizontal);
    // Two panels of 113 x 73: side by side the client area is 226 x 73, and stacked it is 113 x
    // 146.
    QCOMPARE(window.ClientWidth(), horizontal ? 226 : 113);
    QCOMPARE(window.ClientHeight(), horizontal ? 73 : 146);
    kit.Close();
    // Whatever text was loaded, the saved value comes back as exactly 1 or 0.
    QCOMPARE(kit.Stored("Kellomaro", "Horizontal"), std::string(horizontal ? "1" : "0"));
}

void TimerSetTest::fallbackPanelLoadsTimer1WithoutName() {
    WindowTestKit kit;
    // Timer1 has no Name, so no section counts as found and the window falls back to one panel
    // named "uusi". That panel still takes Timer1's Time and Lock, and Timer2 is never read.
    kit.WriteSettings({"[Timer1]", "Time=0.5", "Lock=1", "[Timer2]", "Name=Unreached"});
    kit.Open();
    QCOMPARE(kit.PanelNames(), QStringList{"uusi"});
    QVERIFY(kit.Panel(0)->Locked);
    QCOMPARE(Label(kit.Panel(0)), QStringLiteral("0 12:00:00"));
}

void TimerSetTest::emptyNameCountsAsFound() {
    WindowTestKit kit;
    // An empty Name= still counts as found, so the first panel has an empty name and loading goes
    // on to Timer2.
    kit.WriteSettings({"[Timer1]", "Name=", "[Timer2]", "Name=B"});
    kit.Open();
    QCOMPARE(kit.PanelNames(), (QStringList{"", "B"}));
}

// Without "Off time" the hours the program was closed are not counted; with it they are.
void TimerSetTest::restartResumesRunningTimers_data() {
    QTest::addColumn<bool>("offTime");
    QTest::addColumn<QString>("afterRestart");
    // One hour runs before the close and two pass while closed: the label shows 1 hour without Off
    // time and 1 + 2 = 3 hours with it.
    QTest::newRow("without off time") << false << "0 01:00:00";
    QTest::newRow("with off time") << true << "0 03:00:00";
}

void TimerSetTest::restartResumesRunningTimers() {
    QFETCH(bool, offTime);
    QFETCH(QString, afterRestart);
    WindowTestKit kit;
    kit.Open();
    kit.Panel(0)->cbFullTime->SetChecked(offTime);
    kit.Panel(0)->StartBtn->click();
    kit.Clock.Advance(1h);
    kit.Close();
    // These two hours pass while no window exists.
    kit.Clock.Advance(2h);
    kit.Open();
    const TAjastinFrame* panel = kit.Panel(0);
    // The timer comes back running, and its Off time check survives the save and load.
    QVERIFY(panel->IsRunning());
    QCOMPARE(panel->cbFullTime->Checked(), offTime);
    QCOMPARE(Label(panel), afterRestart);
}

// The save after an unlocked Start holds the renumbered set; a Reset afterwards rewrites only
// its own record into the whole file.
void TimerSetTest::unlockedStartAfterDeleteSavesTheRenumberedSet() {
    WindowTestKit kit;
    kit.WriteSettings(QStringList{"[Kellomaro]", "Horizontal=0"} + Record(1, "0", "A", 0) +
                      Record(2, "0.1", "B", 0) + Record(3, "0.25", "C", 1));
    TAjastinForm& window = kit.Open();
    // Pointing the popup menu at panel 1 makes Delete act on B, so C is renumbered to Timer2.
    window.PopupMenu->SetPopupComponent(kit.Panel(1));
    window.popDelete->trigger();
    // Starting the unlocked A saves at once: there is no Timer3 any more, C keeps its Time and
    // Lock, and A, just started, stores 0.000000.
    kit.Panel(0)->StartBtn->click();
    const QStringList saved = QStringList{"[Kellomaro]", "Horizontal=0", PlacementOf(window)} +
                              Record(1, "0.000000", "A", 0) + Record(2, "0.250000", "C", 1);
    QCOMPARE(kit.SettingsBytes(), CrLfLines(saved));

    kit.Panel(1)->ResetBtn->click();
    QStringList afterReset = saved;
    // Only C's Time changes, from 0.250000 to 0.000000; every other line, the placement included,
    // stays as the Start saved it.
    afterReset.replace(afterReset.indexOf("Time=0.250000"), "Time=0.000000");
    QCOMPARE(kit.SettingsBytes(), CrLfLines(afterReset));
}

KELVAR_TEST_MAIN(TimerSetTest)
#include "TimerSet_test.moc"
