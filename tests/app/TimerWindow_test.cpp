/*
 * Checks the timer window's own behaviour. This covers its defaults on a first start, its
 * definition and globals, and the one-second tick that refreshes running panels. It also covers
 * the rule that starting or stopping an unlocked timer stops the other unlocked ones, and the
 * close question. Time moves only when a test advances the kit's clock, so only a tick or a show
 * brings a label up to date. A TBoxAnswerer answers each modal box and records what it showed; an
 * answerer that records nothing shows that no box appeared.
 */
#include "tests/toolkit/TestMain.h"

#include "WindowTestKit.h"

#include "toolkit/Application.h"

using namespace kelvar;

namespace {

// Three stopped zero-time timers; the third is locked, so it runs apart from the other two.
const QStringList kThreeTimers = {
    "[Timer1]", "Time=0", "Name=A",   "Lock=0", "[Timer2]", "Time=0",
    "Name=B",   "Lock=0", "[Timer3]", "Time=0", "Name=C",   "Lock=1",
};

// A tick a little over a second: a whole second of clock time can come out a hair short in
// day fractions, and the label shows completed seconds only.
constexpr auto kTick = 1100ms;

QString Label(const TAjastinFrame* panel) {
    return QString::fromStdString(panel->AikaLb->Caption());
}

} // namespace

class TimerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartWithoutSettings();
    void windowDefinition();
    void tickRefreshesOnlyRunningPanels();
    void showRefreshesRunningPanelsAtOnce();
    void onlyOneUnlockedTimerRuns();
    void stoppingAnUnlockedTimerStopsTheOthersToo();
    void lockedTimerChangesNoOtherPanel();
    void closeQueryRefusesOnceAfterCancelledQuestion();
    void altF4AnsweredOkClosesAndSaves();
    void exitAndCloseBoxNeverAsk();
};

void TimerWindowTest::firstStartWithoutSettings() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    // With no settings the window opens at 199,242, stacked, with one stopped, unlocked panel
    // "uusi" as component Timer1 filling the 113 x 73 client area.
    QCOMPARE(window.Left(), 199);
    QCOMPARE(window.Top(), 242);
    QCOMPARE(kit.PanelNames(), QStringList{"uusi"});
    const TAjastinFrame* panel = kit.Panel(0);
    QCOMPARE(panel->TimerNo, 1);
    QCOMPARE(ComponentName(panel), std::string("Timer1"));
    QVERIFY(!panel->IsRunning());
    QVERIFY(!panel->Locked);
    QCOMPARE(panel->NimiEdit->Color(), TColor::clWindow);
    QVERIFY(!panel->cbFullTime->Checked());
    QCOMPARE(Label(panel), QStringLiteral("0 00:00:00"));
    QCOMPARE(panel->StartBtn->Caption(), std::string("Start"));
    QCOMPARE(panel->StartBtn->FontColor(), TColor::clGreen);
    QVERIFY(!window.Horizontal);
    QCOMPARE(window.TimerCount, 1);
    QCOMPARE(window.ClientWidth(), 113);
    QCOMPARE(window.ClientHeight(), 73);
    QCOMPARE(panel->geometry(), QRect(0, 0, 113, 73));
}

// The caption and the application title become "Kellomaro".
void TimerWindowTest::windowDefinition() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    QCOMPARE(window.Caption(), std::string("Kellomaro"));
    QCOMPARE(Application()->Title(), std::string("Kellomaro"));
    // While the window exists, the AjastinForm and TimerWindow globals point at it; closing clears
    // both.
    QCOMPARE(AjastinForm, &window);
    QCOMPARE(TimerWindow, static_cast<TTimerWindow*>(&window));
    // No component keeps the name AjastinFrame1, since panels are named TimerN.
    QCOMPARE(window.FindComponent("AjastinFrame1"), nullptr);
    // A 1000 ms timer, enabled from the start, drives the refresh of the labels.
    QCOMPARE(window.Timer->Interval(), 1000);
    QVERIFY(window.Timer->Enabled());
    QVERIFY(window.KeyPreview());
    QVERIFY(window.ShowHint());
    QVERIFY(window.CanQuit);
    QCOMPARE(window.SavedCaption, std::string("Kellomaro"));
    kit.Close();
    QCOMPARE(AjastinForm, nullptr);
    QCOMPARE(TimerWindow, nullptr);
}

void TimerWindowTest::tickRefreshesOnlyRunningPanels() {
    WindowTestKit kit;
    kit.WriteSettings(kThreeTimers);
    TAjastinForm& window = kit.Open();
    kit.Panel(1)->StartBtn->click();
    // A refresh of a stopped panel would write its elapsed time over the marker.
    kit.Panel(0)->AikaLb->SetCaption("marker");
    kit.Clock.Advance(kTick);
    // Both emitting the timer's timeout and calling TimerTimer directly refresh the label: after
    // one 1.1 s tick the running panel shows 1 second, and after two it shows 2.
    QVERIFY(QMetaObject::invokeMethod(window.Timer, "timeout"));
    QCOMPARE(Label(kit.Panel(0)), QStringLiteral("marker"));
    QCOMPARE(Label(kit.Panel(1)), QStringLiteral("0 00:00:01"));
    kit.Clock.Advance(kTick);
    window.TimerTimer(nullptr);
    QCOMPARE(Label(kit.Panel(1)), QStringLiteral("0 00:00:02"));
    // Panel 2 was never started, so it still shows its loaded zero.
    QCOMPARE(Label(kit.Panel(2)), QStringLiteral("0 00:00:00"));
}

void TimerWindowTest::showRefreshesRunningPanelsAtOnce() {
    WindowTestKit kit;
    // A negative Time loads as running with that much already elapsed: -0.25 day is 6 hours.
    kit.WriteSettings({"[Timer1]", "Time=-0.250000", "Name=Running", "Lock=0", "[Timer2]",
                       "Time=0.5", "Name=Stopped", "Lock=0"});
    TAjastinForm& window = kit.Open();
    QCOMPARE(Label(kit.Panel(0)), QStringLiteral("0 06:00:00"));
    kit.Panel(1)->AikaLb->SetCaption("marker");
    kit.Clock.Advance(kTick);
    // Showing the window refreshes running panels without waiting for a tick, so the 1.1 s advance
    // shows as 06:00:01 while the stopped panel keeps its marker.
    window.show();
    QCOMPARE(Label(kit.Panel(0)), QStringLiteral("0 06:00:01"));
    QCOMPARE(Label(kit.Panel(1)), QStringLiteral("marker"));
}

// Starting the second stops the first, whose label keeps the value of its last tick; the
// locked third runs on; the new states are saved at once.
void TimerWindowTest::onlyOneUnlockedTimerRuns() {
    WindowTestKit kit;
    kit.WriteSettings(kThreeTimers);
    TAjastinForm& window = kit.Open();
    TAjastinFrame* first = kit.Panel(0);
    TAjastinFrame* second = kit.Panel(1);
    TAjastinFrame* locked = kit.Panel(2);
    // The locked timer starts first, and starting the unlocked first timer leaves it running.
    locked->StartBtn->click();
    first->StartBtn->click();
    QVERIFY(locked->IsRunning());
    kit.Clock.Advance(kTick);
    window.TimerTimer(nullptr);
    kit.Clock.Advance(kTick);
    window.TimerTimer(nullptr);
    QCOMPARE(Label(first), QStringLiteral("0 00:00:02"));
    // First has run 2.2 s by its last tick, and 1.3 s more makes 3.5 s when Start on second stops
    // it. Its label still reads 0 00:00:02 because only a tick refreshes it.
    kit.Clock.Advance(1300ms);
    second->StartBtn->click();
    QVERIFY(!first->IsRunning());
    QVERIFY(second->IsRunning());
    QVERIFY(locked->IsRunning());
    QCOMPARE(Label(first), QStringLiteral("0 00:00:02"));
    QCOMPARE(first->StartBtn->Caption(), std::string("Start"));
    QCOMPARE(first->StartBtn->FontColor(), TColor::clGreen);
    QCOMPARE(second->StartBtn->Caption(), std::string("Stop"));
    // 3.5 seconds are 0.0000405 days; a running timer without "Off time" is stored as minus
    // its elapsed time.
    QCOMPARE(kit.Stored("Timer1", "Time"), std::string("0.000041"));
    QCOMPARE(kit.Stored("Timer2", "Time"), std::string("0.000000"));
    // The locked timer started at the same moment as first and is still running, so it stores the
    // same 3.5 s negated.
    QCOMPARE(kit.Stored("Timer3", "Time"), std::string("-0.000041"));
}

// A timer started while locked and unlocked afterwards runs beside another unlocked one until
// either of them is started or stopped.
void TimerWindowTest::stoppingAnUnlockedTimerStopsTheOthersToo() {
    WindowTestKit kit;
    kit.WriteSettings(kThreeTimers);
    kit.Open();
    TAjastinFrame* first = kit.Panel(0);
    TAjastinFrame* second = kit.Panel(1);
    TAjastinFrame* locked = kit.Panel(2);
    locked->StartBtn->click();
    first->StartBtn->click();
    // Locking second while starting it keeps first running; after the unlock, two unlocked timers
    // run together.
    second->LockTimer();
    second->StartBtn->click();
    second->UnlockTimer();
    QVERIFY(first->IsRunning());
    QVERIFY(second->IsRunning());
    // Stopping second, now unlocked, also stops first but leaves the locked timer running.
    second->StartBtn->click();
    QVERIFY(!first->IsRunning());
    QVERIFY(!second->IsRunning());
    QVERIFY(locked->IsRunning());
}

void TimerWindowTest::lockedTimerChangesNoOtherPanel() {
    WindowTestKit kit;
    kit.WriteSettings(kThreeTimers);
    kit.Open();
    TAjastinFrame* first = kit.Panel(0);
    TAjastinFrame* locked = kit.Panel(2);
    first->StartBtn->click();
    // Starting and then stopping the locked timer leaves first running both times.
    locked->StartBtn->click();
    QVERIFY(first->IsRunning());
    locked->StartBtn->click();
    QVERIFY(first->IsRunning());
    QVERIFY(!locked->IsRunning());
}

// Alt+F4 asks; Cancel keeps the window and consumes the refusal, so the next close goes
// through without a question.
void TimerWindowTest::closeQueryRefusesOnceAfterCancelledQuestion() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    window.show();
    std::optional<TSeenBox> seen;
    {
        // Scoped to this block, the answerer clicks Cancel on the box raised by Alt+F4 sent to the
        // name edit.
        TBoxAnswerer answerer(QMessageBox::Cancel, seen);
        QTest::keyClick(kit.Panel(0)->NimiEdit, Qt::Key_F4, Qt::AltModifier);
    }
    QVERIFY(seen.has_value());
    QCOMPARE(seen->caption, QStringLiteral("Kellomaro"));
    QCOMPARE(seen->text, QStringLiteral("Suljetaan ohjelma."));
    QCOMPARE(seen->icon, QMessageBox::Question);
    // The question box has two buttons; after Cancel the window stays visible and CanQuit stays
    // true.
    QCOMPARE(seen->buttons.size(), 2);
    QVERIFY(window.isVisible());
    QVERIFY(window.CanQuit);

    std::optional<TSeenBox> unexpected;
    // A second answerer records any box. close() succeeds while that record stays empty, so the
    // refusal was used up by the first attempt.
    TBoxAnswerer answerer(QMessageBox::Cancel, unexpected);
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(!unexpected.has_value());
}

void TimerWindowTest::altF4AnsweredOkClosesAndSaves() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    window.show();
    kit.Panel(0)->NimiEdit->SetText("Renamed");
    std::optional<TSeenBox> seen;
    {
        TBoxAnswerer answerer(QMessageBox::Ok, seen);
        // This time Alt+F4 goes to the window itself and is answered Ok, which hides the window.
        QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
    }
    QVERIFY(seen.has_value());
    QVERIFY(!window.isVisible());
    // Destroying the window then saves the set, so the edited name reaches the file.
    kit.Close();
    QCOMPARE(kit.Stored("Timer1", "Name"), std::string("Renamed"));
}

void TimerWindowTest::exitAndCloseBoxNeverAsk() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    std::optional<TSeenBox> unexpected;
    TBoxAnswerer answerer(QMessageBox::Cancel, unexpected);
    window.show();
    // Exit from the popup menu hides the window without a box. So does close() after showing it
    // again, as the empty record shows.
    window.popExit->trigger();
    QVERIFY(!window.isVisible());
    window.show();
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(!unexpected.has_value());
}

KELVAR_TEST_MAIN(TimerWindowTest)
#include "TimerWindow_test.moc"
