/*
 * Checks how the timer panels form a strip in the window, and how adding, deleting and turning the
 * strip change it. The checks cover panel numbers, component names, geometry and the window's
 * place on the screen. Helpers build settings with one record per name and read back each panel's
 * component name, TimerNo and geometry in component order. Each panel takes one pitch of 113 x 73,
 * so the client area grows by one pitch along the strip per panel. Screen-edge tests rely on the
 * kit's 1024 x 768 screen, except one that shrinks it.
 */
#include "tests/toolkit/TestMain.h"

#include "WindowTestKit.h"

using namespace kelvar;

namespace {

// One panel's width and height; every strip position and window shift checked here is a whole
// number of these pitches.
constexpr int kPitchWidth = 113;
constexpr int kPitchHeight = 73;

// Settings with the direction and one unlocked, zero-time record per name, numbered from 1 in list
// order.
QStringList TimerSections(const QStringList& names, bool horizontal = false) {
    QStringList lines = {"[Kellomaro]", QStringLiteral("Horizontal=%1").arg(horizontal ? 1 : 0)};
    for (int i = 0; i < names.size(); ++i) {
        lines << QStringLiteral("[Timer%1]").arg(i + 1) << "Time=0"
              << "Name=" + names[i] << "Lock=0";
    }
    return lines;
}

struct TStripPlace {
    std::string component;
    int32_t timerNo;
    QRect geometry;
};

// Every panel's component name, number and place, in component order.
std::vector<TStripPlace> StripOf(const WindowTestKit& kit) {
    std::vector<TStripPlace> strip;
    for (const TAjastinFrame* panel : kit.Panels()) {
        strip.push_back({ComponentName(panel), panel->TimerNo, panel->geometry()});
    }
    return strip;
}

// Sizes are compared first: QCOMPARE returns on failure, so the element loop only runs when both
// vectors have the same length.
void CompareStrip(const WindowTestKit& kit, const std::vector<TStripPlace>& expected) {
    const std::vector<TStripPlace> strip = StripOf(kit);
    QCOMPARE(strip.size(), expected.size());
    for (std::size_t i = 0; i < strip.size(); ++i) {
        QCOMPARE(strip[i].component, expected[i].component);
        QCOMPARE(strip[i].timerNo, expected[i].timerNo);
        QCOMPARE(strip[i].geometry, expected[i].geometry);
    }
}

// Delete acts on whichever panel the popup menu names, so the menu's component is set before the
// action fires.
void DeletePanel(TAjastinForm& window, TAjastinFrame* panel) {
    window.PopupMenu->SetPopupComponent(panel);
    window.popDelete->trigger();
}

} // namespace

class TimerStripTest : public QObject {
    Q_OBJECT

private slots:
    void threeStackedThenSideBySide();
    void deletingAPanelRenumbersAndClosesTheGap();
    void deletingTheLastPanelLeavesAnEmptyWindow();
    void addMovesTheWindowBackByOnePitch_data();
    void addMovesTheWindowBackByOnePitch();
    void addStopsAtTheTopAndLeftScreenEdges();
    void deleteKeepsTheFarEdgeNearTheScreenEdge_data();
    void deleteKeepsTheFarEdgeNearTheScreenEdge();
    void addedPanelStartsAfreshWhateverItsSectionHolds();
};

void TimerStripTest::threeStackedThenSideBySide() {
    WindowTestKit kit;
    kit.WriteSettings(TimerSections({"A", "B", "C"}));
    TAjastinForm& window = kit.Open();
    window.SetLeft(100);
    window.SetTop(50);
    // Three stacked panels give a client area 113 wide and 3 x 73 = 219 high, each panel one pitch
    // below the last.
    QCOMPARE(window.ClientWidth(), 113);
    QCOMPARE(window.ClientHeight(), 219);
    CompareStrip(kit, {{"Timer1", 1, QRect(0, 0, 113, 73)},
                       {"Timer2", 2, QRect(0, 73, 113, 73)},
                       {"Timer3", 3, QRect(0, 146, 113, 73)}});
    for (const TAjastinFrame* panel : kit.Panels()) {
        // Every panel uses the window's own popup menu.
        QCOMPARE(panel->PopupMenu(), window.PopupMenu);
    }

    // Turning the strip side by side makes it 3 x 113 = 339 wide and one pitch high. The window
    // keeps its left and top, and each panel keeps its number and name.
    window.MnChangeDirection->trigger();
    QVERIFY(window.Horizontal);
    QCOMPARE(window.ClientWidth(), 339);
    QCOMPARE(window.ClientHeight(), 73);
    CompareStrip(kit, {{"Timer1", 1, QRect(0, 0, 113, 73)},
                       {"Timer2", 2, QRect(113, 0, 113, 73)},
                       {"Timer3", 3, QRect(226, 0, 113, 73)}});
    QCOMPARE(window.Left(), 100);
    QCOMPARE(window.Top(), 50);
    QCOMPARE(kit.PanelNames(), (QStringList{"A", "B", "C"}));
}

// Deleting the second of four renames Timer3 to Timer2, then Timer4 to Timer3.
void TimerStripTest::deletingAPanelRenumbersAndClosesTheGap() {
    WindowTestKit kit;
    kit.WriteSettings(TimerSections({"A", "B", "C", "D"}));
    TAjastinForm& window = kit.Open();
    window.SetLeft(100);
    window.SetTop(50);
    // Deleting B of four panels shifts C and D up one pitch and renames their components, so the
    // set ends at Timer3 with no Timer4 and a height of 219 instead of 292.
    DeletePanel(window, kit.Panel(1));
    QCOMPARE(kit.PanelNames(), (QStringList{"A", "C", "D"}));
    CompareStrip(kit, {{"Timer1", 1, QRect(0, 0, 113, 73)},
                       {"Timer2", 2, QRect(0, 73, 113, 73)},
                       {"Timer3", 3, QRect(0, 146, 113, 73)}});
    QCOMPARE(window.FindComponent("Timer4"), nullptr);
    QCOMPARE(window.TimerCount, 3);
    QCOMPARE(window.ClientHeight(), 219);
    QCOMPARE(window.Left(), 100);
    QCOMPARE(window.Top(), 50);
    // The menu no longer names the deleted panel, so a command for it finds no target.
    QCOMPARE(window.PopupMenu->PopupComponent(), nullptr);
    // With no target, Lock and Delete change nothing: three panels remain and none is locked.
    window.popLock->trigger();
    window.popDelete->trigger();
    QCOMPARE(kit.Panels().size(), std::size_t(3));
    for (const TAjastinFrame* panel : kit.Panels()) {
        QVERIFY(!panel->Locked);
    }
}

void TimerStripTest::deletingTheLastPanelLeavesAnEmptyWindow() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    DeletePanel(window, kit.Panel(0));
    // The last panel can be deleted: the window is left with no panels and a 0 x 0 client area.
    // Add then starts again from Timer1 with a fresh panel named "uusi".
    QVERIFY(kit.Panels().empty());
    QCOMPARE(window.TimerCount, 0);
    QCOMPARE(window.ClientWidth(), 0);
    QCOMPARE(window.ClientHeight(), 0);
    window.popAdd->trigger();
    QCOMPARE(kit.PanelNames(), QStringList{"uusi"});
    CompareStrip(kit, {{"Timer1", 1, QRect(0, 0, 113, 73)}});
}

// The window is placed so that after the add its far edges overhang the screen by the given
// amounts; each overhang moves it back by one pitch, not by the overhang.
void TimerStripTest::addMovesTheWindowBackByOnePitch_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("overhangRight");
    QTest::addColumn<int>("overhangBottom");
    QTest::addColumn<int>("leftShift");
    QTest::addColumn<int>("topShift");
    QTest::newRow("stacked, bottom fits") << false << -5 << 0 << 0 << 0;
    QTest::newRow("stacked, 1 past the bottom") << false << -5 << 1 << 0 << -kPitchHeight;
    QTest::newRow("stacked, 200 past the bottom") << false << -5 << 200 << 0 << -kPitchHeight;
    QTest::newRow("stacked, past the right") << false << 1 << -5 << -kPitchWidth << 0;
    QTest::newRow("side by side, right fits") << true << 0 << -5 << 0 << 0;
    QTest::newRow("side by side, 1 past the right") << true << 1 << -5 << -kPitchWidth << 0;
    QTest::newRow("side by side, past both") << true << 30 << 30 << -kPitchWidth << -kPitchHeight;
}

void TimerStripTest::addMovesTheWindowBackByOnePitch() {
    QFETCH(bool, horizontal);
    QFETCH(int, overhangRight);
    QFETCH(int, overhangBottom);
    QFETCH(int, leftShift);
    QFETCH(int, topShift);
    WindowTestKit kit;
    kit.WriteSettings(TimerSections({"A", "B"}, horizontal));
    TAjastinForm& window = kit.Open();
    // Adding grows a side-by-side window by one pitch in width and a stacked one by one pitch in
    // height.
    const int widthAfter = window.Width() + (horizontal ? kPitchWidth : 0);
    const int heightAfter = window.Height() + (horizontal ? 0 : kPitchHeight);
    // The window is placed so that its grown size ends at 1024 x 768 plus the overhang. For
    // example, stacked with an overhang of 1, the new bottom lies 1 pixel below 768 and the window
    // moves up 73.
    const int left = 1024 - widthAfter + overhangRight;
    const int top = 768 - heightAfter + overhangBottom;
    window.SetLeft(left);
    window.SetTop(top);
    // Only whether an edge overhangs matters: 200 past the bottom still moves the window up just
    // 73, and a stacked window that overhangs the right also moves left 113.
    window.popAdd->trigger();
    QCOMPARE(window.Width(), widthAfter);
    QCOMPARE(window.Height(), heightAfter);
    QCOMPARE(window.Left(), left + leftShift);
    QCOMPARE(window.Top(), top + topShift);
}

void TimerStripTest::addStopsAtTheTopAndLeftScreenEdges() {
    for (const bool horizontal : {false, true}) {
        WindowTestKit kit;
        // A 150 x 100 screen cannot hold two panels, so moving back one pitch from 10 would go
        // below 0. The window stops at 0 on the axis that grew and keeps 10 on the other.
        SetScreenSizeForTesting(QSize(150, 100));
        kit.WriteSettings(TimerSections({"A"}, horizontal));
        TAjastinForm& window = kit.Open();
        window.SetLeft(10);
        window.SetTop(10);
        window.popAdd->trigger();
        QCOMPARE(window.Left(), horizontal ? 0 : 10);
        QCOMPARE(window.Top(), horizontal ? 10 : 0);
    }
}

// A window whose far edge lies within one pitch of the screen edge gives up the space at its
// near side; any other keeps its place. The test uses the size before the deletion.
void TimerStripTest::deleteKeepsTheFarEdgeNearTheScreenEdge_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("shift");
    QTest::newRow("side by side, 50 from the right") << true << 50 << kPitchWidth;
    QTest::newRow("side by side, 112 from the right") << true << 112 << kPitchWidth;
    QTest::newRow("side by side, 113 from the right") << true << 113 << 0;
    QTest::newRow("side by side, 200 from the right") << true << 200 << 0;
    QTest::newRow("side by side, past the right") << true << -40 << kPitchWidth;
    QTest::newRow("stacked, 50 from the bottom") << false << 50 << kPitchHeight;
    QTest::newRow("stacked, 73 from the bottom") << false << 73 << 0;
    QTest::newRow("stacked, 200 from the bottom") << false << 200 << 0;
}

void TimerStripTest::deleteKeepsTheFarEdgeNearTheScreenEdge() {
    QFETCH(bool, horizontal);
    QFETCH(int, gap);
    QFETCH(int, shift);
    WindowTestKit kit;
    kit.WriteSettings(TimerSections({"A", "B", "C"}, horizontal));
    TAjastinForm& window = kit.Open();
    // The far edge is set gap pixels inside the screen edge, using the size before the delete; the
    // other coordinate is a value well clear of any edge.
    const int left = horizontal ? 1024 - window.Width() - gap : 300;
    const int top = horizontal ? 200 : 768 - window.Height() - gap;
    window.SetLeft(left);
    window.SetTop(top);
    // A gap under one pitch (50, 112) or past the edge (-40) moves the window toward its far edge
    // by one pitch. A gap of exactly one pitch (113 wide, 73 high) or more leaves it in place.
    DeletePanel(window, kit.Panel(1));
    QCOMPARE(window.Left(), left + (horizontal ? shift : 0));
    QCOMPARE(window.Top(), top + (horizontal ? 0 : shift));
}

// Deleting a panel leaves its record in the open document until the next full save; the panel
// added next takes that number but none of the record's time, lock or running state.
void TimerStripTest::addedPanelStartsAfreshWhateverItsSectionHolds() {
    WindowTestKit kit;
    // From this record alone, Timer3 loads as running, locked and with Off time checked, as the
    // first three checks confirm.
    kit.WriteSettings({"[Timer1]", "Name=A", "[Timer2]", "Name=B", "[Timer3]", "Time=45273.25",
                       "Name=Old", "Lock=1"});
    TAjastinForm& window = kit.Open();
    TAjastinFrame* old = kit.Panel(2);
    QVERIFY(old->IsRunning());
    QVERIFY(old->Locked);
    QVERIFY(old->cbFullTime->Checked());
    // Deleting A renumbers B and Old to Timer1 and Timer2, so the next Add takes number 3, whose
    // old section still holds Time=45273.25 and Lock=1.
    DeletePanel(window, kit.Panel(0));
    window.popAdd->trigger();
    QCOMPARE(kit.PanelNames(), (QStringList{"B", "Old", "uusi"}));
    const TAjastinFrame* added = kit.Panel(2);
    QCOMPARE(added->TimerNo, 3);
    // The added panel ignores that section: it is stopped, has Mark 0, is unlocked, shows default
    // colours, captions and a zero label, and uses the window's popup menu.
    QVERIFY(!added->IsRunning());
    QCOMPARE(added->Mark, 0.0);
    QVERIFY(!added->Locked);
    QCOMPARE(added->NimiEdit->Color(), TColor::clWindow);
    QVERIFY(!added->cbFullTime->Checked());
    QCOMPARE(added->AikaLb->Caption(), std::string("0 00:00:00"));
    QCOMPARE(added->StartBtn->Caption(), std::string("Start"));
    QCOMPARE(added->StartBtn->FontColor(), TColor::clGreen);
    QCOMPARE(added->PopupMenu(), window.PopupMenu);
}

KELVAR_TEST_MAIN(TimerStripTest)
#include "TimerStrip_test.moc"
