// One timer panel on the offscreen platform: its definition, run states through real clicks,
// the gap rule, locking and the name field. Time comes from the test clock.

#include "tests/panel/PanelTestKit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QtTest/QtTest>

// Lets TColor values sit in a QTest data column, as the colour column of clicksChangeRunState
// does.
Q_DECLARE_METATYPE(kelvar::TColor)

namespace kelvar {

// Each data-driven slot is paired with its _data slot, which QtTest runs first to fill the rows.
// Every test builds its own PanelTestKit, so the clock, the settings file, the timer window and
// the host start fresh each time.
class AjastinFrameTest : public QObject {
    Q_OBJECT

private slots:
    void placesControlsAsDesigned_data();
    void placesControlsAsDesigned();
    void looksAsDesigned();
    void tabsThroughNameStartResetAndBox();
    void freshPanelIsStoppedAtZero();
    void clicksChangeRunState_data();
    void clicksChangeRunState();
    void startButtonDrawsCaptionInRunColour_data();
    void startButtonDrawsCaptionInRunColour();
    void unlockedStartAsksWindowAfterRefreshAndFlushesLast();
    void resumesAfterStopWithoutCountingTheStop();
    void leavesOutGapsUnlessCountingOffTime_data();
    void leavesOutGapsUnlessCountingOffTime();
    void stopBeforeTheNextTickKeepsTheGap();
    void clockSetBackShowsNegativeAndStopsAtZero();
    void stopByAnotherPanelKeepsLabel();
    void tickOutOfTextRangeShowsPlaceholder_data();
    void tickOutOfTextRangeShowsPlaceholder();
    void lockGreysTheNameField();
    void nameFieldTurnsLineBreaksIntoBlanks_data();
    void nameFieldTurnsLineBreaksIntoBlanks();
};

// Each row names a control by its object name and gives its geometry. The "Panel" row is the inner
// container itself, and every other geometry is relative to it.
void AjastinFrameTest::placesControlsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Panel") << "Panel" << QRect(0, 0, 113, 73);
    QTest::newRow("NimiEdit") << "NimiEdit" << QRect(0, 0, 113, 21);
    QTest::newRow("AikaLb") << "AikaLb" << QRect(3, 27, 75, 16);
    QTest::newRow("cbFullTime") << "cbFullTime" << QRect(97, 27, 15, 17);
    QTest::newRow("StartBtn") << "StartBtn" << QRect(0, 48, 57, 25);
    QTest::newRow("ResetBtn") << "ResetBtn" << QRect(58, 48, 55, 25);
}

// The frame is built straight on the host without AddPanel, and at that point its size is 145×118.
// A panel made through AddPanel measures 113×73 in freshPanelIsStoppedAtZero. Every control except
// Panel must be a child of Panel.
void AjastinFrameTest::placesControlsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    PanelTestKit kit;
    TAjastinFrame panel(&kit.Host);
    QCOMPARE(panel.size(), QSize(145, 118));
    auto* control = panel.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    if (control != panel.Panel) {
        QCOMPARE(control->parentWidget(), panel.Panel);
    }
}

// Without LoadTimer or a refresh, the frame still shows its designed captions, such as the sample
// time and the start button's own object name. The name field and the check box take the host's
// font, which the kit sets. The label and the buttons carry fixed bold fonts of their own.
void AjastinFrameTest::looksAsDesigned() {
    PanelTestKit kit;
    TAjastinFrame panel(&kit.Host);
    QCOMPARE(panel.AikaLb->Caption(), std::string("242 23:54:23"));
    QCOMPARE(panel.AikaLb->font().family(), QString("Arial"));
    QCOMPARE(panel.AikaLb->font().pixelSize(), 13);
    QVERIFY(panel.AikaLb->font().bold());
    QCOMPARE(panel.StartBtn->Caption(), std::string("StartBtn"));
    QCOMPARE(panel.ResetBtn->Caption(), std::string("Reset"));
    for (const QWidget* button : {static_cast<QWidget*>(panel.StartBtn), // clang-format off
                                  static_cast<QWidget*>(panel.ResetBtn)}) { // clang-format on
        QCOMPARE(button->font().family(), QString("MS Sans Serif"));
        QCOMPARE(button->font().pixelSize(), 11);
        QVERIFY(button->font().bold());
    }
    QCOMPARE(panel.NimiEdit->Text(), std::string());
    QCOMPARE(panel.NimiEdit->font(), kit.Host.font());
    QCOMPARE(panel.cbFullTime->font(), kit.Host.font());
    QCOMPARE(panel.cbFullTime->Hint(), std::string("Off time"));
    QVERIFY(panel.cbFullTime->text().isEmpty());
    QVERIFY(!panel.cbFullTime->Checked());
}

// Walks the focus chain once around, starting and ending at the name field. It keeps only the
// widgets that take Tab focus and lie inside this panel, so the host itself and other panels do
// not count.
void AjastinFrameTest::tabsThroughNameStartResetAndBox() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    QList<QWidget*> order;
    QWidget* widget = panel->NimiEdit;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && panel->isAncestorOf(widget)) {
            order << widget;
        }
        widget = widget->nextInFocusChain();
    } while (widget != panel->NimiEdit);
    const QList<QWidget*> expected = {panel->NimiEdit, panel->StartBtn, panel->ResetBtn,
                                      panel->cbFullTime};
    QCOMPARE(order, expected);
}

// Uses a panel made the way the window makes one, with no stored record in the fresh settings
// file. Loading must leave it not running, unlocked, showing zero, and offering Start in green.
void AjastinFrameTest::freshPanelIsStoppedAtZero() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    QVERIFY(!panel->IsRunning());
    QVERIFY(!panel->Locked);
    QCOMPARE(panel->size(), QSize(113, 73));
    QCOMPARE(LabelOf(panel), QString("0 00:00:00"));
    QCOMPARE(CaptionOf(panel), QString("Start"));
    QCOMPARE(panel->StartBtn->FontColor(), TColor::clGreen);
    QCOMPARE(panel->NimiEdit->Color(), TColor::clWindow);
    QVERIFY(!panel->cbFullTime->Checked());
}

// Each row starts from 90.5 seconds counted, refreshed, then one second passes before the click.
// "record" is the panel's stored "Time" after the click; the fake window stores nothing.
void AjastinFrameTest::clicksChangeRunState_data() {
    // Record values are in days: -0.001047 is 90.5 s and 0.001059 is 91.5 s. In these rows a
    // running panel stores its elapsed time negated and a stopped one stores it positive. A reset
    // writes zero even when the panel is unlocked. An unlocked start or stop leaves saving to the
    // window's SaveAll.
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("runningAfter");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("record");
    const QStringList asksWindow = {"StopOthers 2", "SaveAll"};
    const QStringList noCalls;
    const auto red = TColor::clRed;
    const auto green = TColor::clGreen;
    // Starting adds nothing for the second that passed while stopped, so 90.5 s still reads 01:30.
    QTest::newRow("start unlocked") << false << false << false << true << "0 00:01:30"
                                    << "Stop" << red << asksWindow << "<none>";
    // Stopping counts the running second up to the click: 90.5 + 1 = 91.5 s, which truncates to
    // 01:31.
    QTest::newRow("stop unlocked") << true << false << false << false << "0 00:01:31"
                                   << "Start" << green << asksWindow << "<none>";
    // While locked, a click calls nothing on the window and the panel writes its own record
    // instead.
    QTest::newRow("start locked") << false << true << false << true << "0 00:01:30"
                                  << "Stop" << red << noCalls << "-0.001047";
    QTest::newRow("stop locked") << true << true << false << false << "0 00:01:31"
                                 << "Start" << green << noCalls << "0.001059";
    // Reset zeroes the time but keeps the run state, caption and colour, and it never calls the
    // window.
    QTest::newRow("reset running") << true << false << true << true << "0 00:00:00"
                                   << "Stop" << red << noCalls << "0.000000";
    QTest::newRow("reset stopped") << false << false << true << false << "0 00:00:00"
                                   << "Start" << green << noCalls << "0.000000";
    QTest::newRow("reset running locked") << true << true << true << true << "0 00:00:00"
                                          << "Stop" << red << noCalls << "0.000000";
    QTest::newRow("reset stopped locked") << false << true << true << false << "0 00:00:00"
                                          << "Start" << green << noCalls << "0.000000";
}

// After one click this checks the run state, label, caption, colour, the window's calls in order
// and the record read back from the file. It also checks that neither the lock nor the off-time
// box changed.
void AjastinFrameTest::clicksChangeRunState() {
    QFETCH(bool, running);
    QFETCH(bool, locked);
    QFETCH(bool, reset);
    QFETCH(bool, runningAfter);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(TColor, colour);
    QFETCH(QStringList, calls);
    QFETCH(QString, record);
    PanelTestKit kit;
    // Timer number 2 is what the "StopOthers 2" entries and the "Timer2" section read back rely
    // on.
    auto* panel = kit.AddPanel(2);
    if (locked) {
        panel->LockTimer();
    }
    PanelTestKit::SetState(*panel, running, 90.5 * kSecond);
    kit.Clock.Advance(1s);

    // The cast gives both branches of the conditional one pointer type.
    QTest::mouseClick(reset ? static_cast<QWidget*>(panel->ResetBtn) : panel->StartBtn,
                      Qt::LeftButton);

    QCOMPARE(panel->IsRunning(), runningAfter);
    QCOMPARE(LabelOf(panel), label);
    QCOMPARE(CaptionOf(panel), caption);
    QCOMPARE(panel->StartBtn->FontColor(), colour);
    QCOMPARE(kit.Window.Calls, calls);
    QCOMPARE(QString::fromStdString(kit.StoredValue("Timer2", "Time")), record);
    QCOMPARE(panel->Locked, locked);
    QVERIFY(!panel->cbFullTime->Checked());
}

// The caption's colour must reach the screen whatever the widget style; the face stays plain.
void AjastinFrameTest::startButtonDrawsCaptionInRunColour_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("running: red Stop") << true << QColor(Qt::red);
    QTest::newRow("stopped: green Start") << false << QColor(0, 0x80, 0);
}

// Grabs the drawn button and counts pixels whose red, green and blue differences from the run
// colour sum to less than 60. At least 10 such pixels means the caption really shows in that
// colour. Fewer than a fifth of the image means the button face is not filled with it.
void AjastinFrameTest::startButtonDrawsCaptionInRunColour() {
    QFETCH(bool, running);
    QFETCH(QColor, colour);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    PanelTestKit::SetState(*panel, running, 0);
    // The host must be shown and exposed so that grab paints through the real style.
    kit.Host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kit.Host));

    const QImage image = panel->StartBtn->grab().toImage();
    qsizetype inColour = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = qAbs(pixel.red() - colour.red()) +
                                 qAbs(pixel.green() - colour.green()) +
                                 qAbs(pixel.blue() - colour.blue());
            inColour += distance < 60 ? 1 : 0;
        }
    }
    QVERIFY2(inColour >= 10, qPrintable(QString::number(inColour)));
    QVERIFY2(inColour < image.width() * image.height() / 5, qPrintable(QString::number(inColour)));
}

// The window hears of the start only once the panel shows it, and the settings are flushed
// after the window saved the set.
void AjastinFrameTest::unlockedStartAsksWindowAfterRefreshAndFlushesLast() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(3);
    // The panel is stopped at 5.5 s, and the hour before the click is stopped time that is not
    // counted. That is why the window sees 00:00:05.
    PanelTestKit::SetState(*panel, false, 5.5 * kSecond);
    QStringList seenByWindow;
    kit.Window.OnStopOthers = [&] { seenByWindow << LabelOf(panel) << CaptionOf(panel); };
    // SaveAll makes the panel save itself, so the file holds -0.000064, which is -5.5 s in days;
    // it is negative because the panel now runs.
    kit.Window.OnSaveAll = [&] { panel->SaveTimer(); };
    kit.Clock.Advance(1h);

    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);

    QCOMPARE(seenByWindow, QStringList({"0 00:00:05", "Stop"}));
    QCOMPARE(kit.Window.Calls, QStringList({"StopOthers 3", "SaveAll"}));
    QCOMPARE(kit.StoredValue("Timer3", "Time"), std::string("-0.000064"));
    QCOMPARE(kit.StoredValue("Timer3", "Name"), std::string("Work"));
}

// Ten ticks plus half a second make 10.5 s, which the stop stores as Mark = -10.5 s. The two hours
// spent stopped add nothing once the timer starts again, so the following ticks show 11 and then
// 12.
void AjastinFrameTest::resumesAfterStopWithoutCountingTheStop() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.RunTicks(*panel, 10);
    kit.Clock.Advance(500ms);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    QVERIFY(!panel->IsRunning());
    QCOMPARE(LabelOf(panel), QString("0 00:00:10"));
    QVERIFY(NearlyDays(panel->Mark, -10.5 * kSecond));

    kit.Clock.Advance(2h);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    QVERIFY(panel->IsRunning());
    QCOMPARE(LabelOf(panel), QString("0 00:00:10"));
    kit.Clock.Advance(1s);
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), QString("0 00:00:11"));
    kit.Clock.Advance(1s);
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), QString("0 00:00:12"));
}

// A running timer counted 1.5 s at a tick; then "gap" passes before the next tick, and one
// more second before the tick after it. The start moments carry odd milliseconds so that
// their day numbers round differently.
void AjastinFrameTest::leavesOutGapsUnlessCountingOffTime_data() {
    QTest::addColumn<bool>("offTime");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("gap");
    QTest::addColumn<QString>("afterGap");
    QTest::addColumn<QString>("secondAfter");
    // Traced rows: a 1 s gap gives 1.5 + 1 = 2.5 s, shown as 02. A gap of exactly 2000 ms is still
    // counted, so 3.5 s shows 03. From 2001 ms on the gap is dropped and the label stays at 1.5 s,
    // shown as 01. With off time counted, a gap of an hour gives 1 h 0 min 1.5 s.
    const qint64 at1030 = (10 * 3600 + 30 * 60) * 1000;
    const qint64 odd = at1030 + 123;
    // This is 23:59:50.999, the last odd-millisecond start.
    const qint64 late = (23 * 3600 + 59 * 60 + 50) * 1000 + 999;
    const qint64 hour = 3600 * 1000;
    QTest::newRow("one second") << false << at1030 << qint64(1000) << "0 00:00:02"
                                << "0 00:00:03";
    QTest::newRow("exactly two seconds") << false << at1030 << qint64(2000) << "0 00:00:03"
                                         << "0 00:00:04";
    QTest::newRow("exactly two seconds, odd start") << false << odd << qint64(2000) << "0 00:00:03"
                                                    << "0 00:00:04";
    QTest::newRow("exactly two seconds, late start")
        << false << late << qint64(2000) << "0 00:00:03"
        << "0 00:00:04";
    QTest::newRow("two seconds and 1 ms") << false << at1030 << qint64(2001) << "0 00:00:01"
                                          << "0 00:00:02";
    QTest::newRow("an hour asleep") << false << odd << hour << "0 00:00:01"
                                    << "0 00:00:02";
    QTest::newRow("off time, two seconds and 1 ms")
        << true << at1030 << qint64(2001) << "0 00:00:03"
        << "0 00:00:04";
    QTest::newRow("off time, an hour asleep") << true << odd << hour << "0 01:00:01"
                                              << "0 01:00:02";
}

void AjastinFrameTest::leavesOutGapsUnlessCountingOffTime() {
    QFETCH(bool, offTime);
    QFETCH(qint64, start);
    QFETCH(qint64, gap);
    QFETCH(QString, afterGap);
    QFETCH(QString, secondAfter);
    // The kit's clock starts at the row's time of day. The off-time box is set before the start
    // click, so the gap rule already sees it at the first tick.
    PanelTestKit kit(At(2023, 12, 13, std::chrono::milliseconds(start)));
    auto* panel = kit.AddPanel(1);
    panel->cbFullTime->SetChecked(offTime);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.Clock.Advance(1500ms);
    panel->RefreshTime();

    kit.Clock.Advance(std::chrono::milliseconds(gap));
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), afterGap);
    kit.Clock.Advance(1s);
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), secondAfter);
}

// A stop between ticks counts all the time since the last tick, however long it was. Here 10 ticks
// and then 8 h 0.5 s give 8 h 10.5 s, unlike a tick, which drops any gap over two seconds.
void AjastinFrameTest::stopBeforeTheNextTickKeepsTheGap() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.RunTicks(*panel, 10);
    kit.Clock.Advance(8h + 500ms);

    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);

    QVERIFY(!panel->IsRunning());
    QCOMPARE(LabelOf(panel), QString("0 08:00:10"));
    QVERIFY(NearlyDays(panel->Shown, (8 * 3600 + 10.5) * kSecond));
}

// After 30.5 s of counting, the clock goes back 120 s, so the running time becomes -89.5 s. Each
// field is truncated with its own sign, giving -1 min -29 s. Stopping with a negative time clamps
// Mark to zero, and counting later resumes from zero as normal.
void AjastinFrameTest::clockSetBackShowsNegativeAndStopsAtZero() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.RunTicks(*panel, 30);
    kit.Clock.Advance(500ms);
    panel->RefreshTime();
    kit.Clock.Advance(-120s);
    panel->RefreshTime();
    QVERIFY(panel->IsRunning());
    QCOMPARE(LabelOf(panel), QString("0 00:-1:-29"));

    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);

    QVERIFY(!panel->IsRunning());
    QCOMPARE(panel->Mark, 0.0);
    QCOMPARE(LabelOf(panel), QString("0 00:00:00"));
    QCOMPARE(CaptionOf(panel), QString("Start"));
    kit.Clock.Advance(5s);
    QTest::mouseClick(panel->StartBtn, Qt::LeftButton);
    kit.RunTicks(*panel, 5);
    kit.Clock.Advance(500ms);
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), QString("0 00:00:05"));
}

// StopOthers stops a panel through StopCounting: stopped, "Start" in green, label untouched.
void AjastinFrameTest::stopByAnotherPanelKeepsLabel() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    // StopCounting takes in the 0.9 s since the refresh, so Mark becomes -41.4 s. It does not
    // redraw, so the label still reads 40.
    PanelTestKit::SetState(*panel, true, 40.5 * kSecond);
    kit.Clock.Advance(900ms);
    panel->StopCounting();
    QVERIFY(!panel->IsRunning());
    QVERIFY(NearlyDays(panel->Mark, -41.4 * kSecond));
    QCOMPARE(LabelOf(panel), QString("0 00:00:40"));
    QCOMPARE(CaptionOf(panel), QString("Start"));
    QCOMPARE(panel->StartBtn->FontColor(), TColor::clGreen);

    // With the clock set back an hour, 10 s of running time would turn negative, so StopCounting
    // clamps Mark to zero.
    PanelTestKit::SetState(*panel, true, 10 * kSecond);
    kit.Clock.Advance(-1h);
    panel->StopCounting();
    QCOMPARE(panel->Mark, 0.0);
}

// Only a hand-edited record gets here; the tick must not fail, and nothing but the label moves.
void AjastinFrameTest::tickOutOfTextRangeShowsPlaceholder_data() {
    QTest::addColumn<double>("mark");
    QTest::newRow("stopped far beyond 32-bit days") << -1e12;
    QTest::newRow("running from far in the future") << 1e12;
}

// A Mark of ±1e12 gives an elapsed time beyond 32-bit days, so no text can be formed for it. The
// tick shows the placeholder, leaves Mark as it was, and still sets LastTick to the current time.
void AjastinFrameTest::tickOutOfTextRangeShowsPlaceholder() {
    QFETCH(double, mark);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    panel->Mark = mark;
    kit.Clock.Advance(1s);
    panel->RefreshTime();
    QCOMPARE(LabelOf(panel), QString("--- --:--:--"));
    QCOMPARE(panel->Mark, mark);
    QCOMPARE(panel->LastTick, NowDayTime());
}

// Locking only greys the name field: its palette base follows the silver colour and the field
// stays editable. Unlocking restores the original base. Neither step marks the settings modified
// or creates the settings file.
void AjastinFrameTest::lockGreysTheNameField() {
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1);
    const QColor window = panel->NimiEdit->palette().color(QPalette::Base);
    panel->LockTimer();
    QVERIFY(panel->Locked);
    QCOMPARE(panel->NimiEdit->Color(), TColor::clSilver);
    QCOMPARE(panel->NimiEdit->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(!panel->NimiEdit->isReadOnly());
    panel->UnlockTimer();
    QVERIFY(!panel->Locked);
    QCOMPARE(panel->NimiEdit->Color(), TColor::clWindow);
    QCOMPARE(panel->NimiEdit->palette().color(QPalette::Base), window);
    QVERIFY(!Settings.Modified);
    QVERIFY(!FileThere(DefaultIniFile()));
}

// A line break or Ctrl-Z in a name would forge or end lines of the settings file.
void AjastinFrameTest::nameFieldTurnsLineBreaksIntoBlanks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name");
    // Carriage return and line feed each become one blank, so "\r\n" gives two blanks, and Ctrl-Z
    // gives one.
    const QString breaks = QString("A\r\nB") + QChar(0x1A) + "C";
    QTest::newRow("pasted") << "paste" << breaks << "A  B C";
    QTest::newRow("pasted forged line") << "paste"
                                        << "x\r\n[Timer9]"
                                        << "x  [Timer9]";
    QTest::newRow("from an input method") << "input method" << breaks << "A  B C";
    QTest::newRow("set by the program") << "set" << breaks << "A  B C";
    // Keys whose text is a control character are not text input to an edit at all.
    QTest::newRow("typed") << "type" << breaks << "ABC";
    QTest::newRow("plain name") << "paste"
                                << "Meeting 2"
                                << "Meeting 2";
}

// Each row feeds in the text one way: clipboard paste, a committed input-method string, SetText,
// or one key press per character. The panel starts with an empty name, so the field ends up
// holding only the input.
void AjastinFrameTest::nameFieldTurnsLineBreaksIntoBlanks() {
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, name);
    PanelTestKit kit;
    auto* panel = kit.AddPanel(1, "");
    TEdit* edit = panel->NimiEdit;
    if (how == "paste") {
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else if (how == "input method") {
        QInputMethodEvent event;
        event.setCommitString(input);
        QCoreApplication::sendEvent(edit, &event);
    } else if (how == "set") {
        edit->SetText(input.toStdString());
    } else {
        for (const QChar c : input) {
            // A letter is sent with its upper-case key code. Every other character goes as
            // Key_unknown and travels only as the event's text.
            const int key = c.isLetter() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
    }
    QCOMPARE(edit->text(), name);
}

} // namespace kelvar

QTEST_MAIN(kelvar::AjastinFrameTest)
#include "AjastinFrame_test.moc"
