/*
 * Tests the timer window's popup menu. They check its items, captions and mnemonics, the lock
 * check mark for the targeted panel, and the about box opened by F1 or the menu. They also check
 * where F10 opens the menu, with and without a focused panel, and that other key combinations show
 * nothing and leave the window open. WindowTestKit writes the settings and opens the window.
 * TBoxAnswerer records any message box that appears.
 */
#include "tests/toolkit/TestMain.h"

#include "WindowTestKit.h"

#include <QContextMenuEvent>
#include <QKeySequence>

using namespace kelvar;

namespace {

// Three panels named A, B and C; only the third, Timer3, is locked.
const QStringList kThreeTimers = {
    "[Timer1]", "Name=A", "[Timer2]", "Name=B", "[Timer3]", "Name=C", "Lock=1",
};

// The exact text the about box must show, compared in full.
const QString kAboutText = "Kellomaro\n\nMultiple timer.\n\nVersio 2.5.14  6.2.2025\n"
                           "Kelvar developers\nE-mail: kelvar@example.org\n"
                           "Web: https://example.org/kelvar";

// Shows the window at a place where the menu fits on the offscreen screen, and makes it active.
void ShowActive(TAjastinForm& window) {
    // This place, 100/50, is the origin that the expected menu positions in the F10 tests add to.
    window.SetLeft(100);
    window.SetTop(50);
    window.show();
    window.activateWindow();
    // Key clicks and the popup only reach an active window, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Sends a mouse context-menu event straight to the panel at a point inside it. This takes the same
// path as a real right click through the window's default context menu handling.
void RightClick(QWidget* panel) {
    const QPoint inside(10, 30);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, panel->mapToGlobal(inside));
    QApplication::sendEvent(panel, &event);
}

} // namespace

// Lets the data tables hold a modifiers column.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TimerMenuTest : public QObject {
    Q_OBJECT

private slots:
    void menuItemsCaptionsAndMnemonics();
    void lockCheckMarkFollowsTheTarget();
    void aboutBoxFromF1AndTheMenu();
    void f10OpensTheMenuForTheFocusedPanel_data();
    void f10OpensTheMenuForTheFocusedPanel();
    void f10WithoutFocusOpensTheMenuWithoutATarget();
    void otherKeyCombinationsDoNothing_data();
    void otherKeyCombinationsDoNothing();
};

// The menu's actions must be exactly these items, in this order, each enabled. Add and About share
// Alt+A as their mnemonic.
void TimerMenuTest::menuItemsCaptionsAndMnemonics() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    const struct {
        TMenuItem* item;
        const char* name;
        const char* caption;
        QKeySequence mnemonic;
    } items[] = {
        {window.popLock, "popLock", "&Lock timer", QKeySequence(Qt::ALT | Qt::Key_L)},
        {window.popAdd, "popAdd", "&Add", QKeySequence(Qt::ALT | Qt::Key_A)},
        {window.popDelete, "popDelete", "&Delete", QKeySequence(Qt::ALT | Qt::Key_D)},
        {window.N1, "N1", "-", QKeySequence()},
        {window.MnChangeDirection, "MnChangeDirection", "Change direction", QKeySequence()},
        {window.popAbout, "popAbout", "&About", QKeySequence(Qt::ALT | Qt::Key_A)},
        {window.popExit, "popExit", "E&xit", QKeySequence(Qt::ALT | Qt::Key_X)},
    };
    const QList<QAction*> actions = window.PopupMenu->actions();
    QCOMPARE(actions.size(), qsizetype(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        QCOMPARE(actions[qsizetype(i)], items[i].item);
        QCOMPARE(ComponentName(items[i].item), std::string(items[i].name));
        QCOMPARE(items[i].item->Caption(), std::string(items[i].caption));
        QVERIFY(items[i].item->isEnabled());
        // The separator has no text, so its mnemonic is not checked.
        if (items[i].item != window.N1) {
            QCOMPARE(QKeySequence::mnemonic(items[i].item->text()), items[i].mnemonic);
        }
    }
    QVERIFY(window.N1->isSeparator());
    // A separator with text is drawn as a section heading showing that text.
    QVERIFY(window.N1->text().isEmpty());
    // The menu is opened through contextMenuEvent, not through a custom-menu signal.
    QCOMPARE(window.contextMenuPolicy(), Qt::DefaultContextMenu);
}

// The mark shows the target's lock when the menu opens; choosing the item switches the lock
// and the name field's colour, not the mark.
void TimerMenuTest::lockCheckMarkFollowsTheTarget() {
    WindowTestKit kit;
    kit.WriteSettings(kThreeTimers);
    TAjastinForm& window = kit.Open();
    ShowActive(window);
    // Panel(2) is Timer3, the locked one.
    TAjastinFrame* locked = kit.Panel(2);
    RightClick(locked);
    QVERIFY(window.PopupMenu->isVisible());
    QCOMPARE(window.PopupMenu->PopupComponent(), locked);
    QVERIFY(window.popLock->Checked());
    window.PopupMenu->hide();
    window.popLock->trigger();
    QVERIFY(!locked->Locked);
    QCOMPARE(locked->NimiEdit->Color(), TColor::clWindow);
    // The mark still shows the state from when the menu opened; only the next opening updates it.
    QVERIFY(window.popLock->Checked());
    RightClick(locked);
    QVERIFY(!window.popLock->Checked());
    window.PopupMenu->hide();
    window.popLock->trigger();
    QVERIFY(locked->Locked);
    QCOMPARE(locked->NimiEdit->Color(), TColor::clSilver);
    // Locking from the menu writes nothing.
    QCOMPARE(kit.Stored("Timer3", "Lock"), std::string("1"));
    // An unlocked panel opens the menu with the mark cleared.
    RightClick(kit.Panel(0));
    QVERIFY(!window.popLock->Checked());
    window.PopupMenu->hide();
}

void TimerMenuTest::aboutBoxFromF1AndTheMenu() {
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    ShowActive(window);
    kit.Panel(0)->NimiEdit->setFocus();
    // The same box is expected from F1 on a focused field and from the menu item.
    for (const bool byKey : {true, false}) {
        std::optional<TSeenBox> seen;
        {
            // The answerer lives only in this block, so the box has been answered and recorded
            // before the checks below.
            TBoxAnswerer answerer(QMessageBox::Ok, seen);
            if (byKey) {
                QTest::keyClick(kit.Panel(0)->NimiEdit, Qt::Key_F1);
            } else {
                window.popAbout->trigger();
            }
        }
        QVERIFY(seen.has_value());
        QCOMPARE(seen->caption, QStringLiteral("Information"));
        QCOMPARE(seen->text, kAboutText);
        QCOMPARE(seen->icon, QMessageBox::Information);
        QCOMPARE(seen->buttons.size(), 1);
    }
    // Closing the about box leaves the window open.
    QVERIFY(window.isVisible());
}

// The menu opens 20 pixels right of the window's left edge and 20 below the focused panel's
// top, whichever panel it is in a side-by-side strip.
void TimerMenuTest::f10OpensTheMenuForTheFocusedPanel_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("panelTop");
    // Stacked, the third panel sits lower in the window; side by side, every panel starts at the
    // top.
    QTest::newRow("stacked") << false << 146;
    QTest::newRow("side by side") << true << 0;
}

void TimerMenuTest::f10OpensTheMenuForTheFocusedPanel() {
    QFETCH(bool, horizontal);
    QFETCH(int, panelTop);
    WindowTestKit kit;
    kit.WriteSettings(QStringList{"[Kellomaro]", horizontal ? "Horizontal=1" : "Horizontal=0"} +
                      kThreeTimers);
    TAjastinForm& window = kit.Open();
    ShowActive(window);
    TAjastinFrame* third = kit.Panel(2);
    // A right click on the first panel comes first, so the target below must come from the focus
    // and not from the last right click.
    RightClick(kit.Panel(0));
    window.PopupMenu->hide();
    third->StartBtn->setFocus();
    QTest::keyClick(third->StartBtn, Qt::Key_F10);
    QVERIFY(window.PopupMenu->isVisible());
    QCOMPARE(window.PopupMenu->pos(), QPoint(100 + 20, 50 + panelTop + 20));
    QCOMPARE(window.PopupMenu->PopupComponent(), third);
    // The third panel is locked, and the mark reflects it.
    QVERIFY(window.popLock->Checked());
    window.PopupMenu->hide();
    // Delete acts on the F10 target, so C is removed.
    window.popDelete->trigger();
    QCOMPARE(kit.PanelNames(), (QStringList{"A", "B"}));
}

// Right after the focused panel was deleted no panel may hold the focus; the menu then opens
// without a target, and only the commands that need none act.
void TimerMenuTest::f10WithoutFocusOpensTheMenuWithoutATarget() {
    WindowTestKit kit;
    kit.WriteSettings(kThreeTimers);
    TAjastinForm& window = kit.Open();
    ShowActive(window);
    RightClick(kit.Panel(1));
    window.PopupMenu->hide();
    // Whichever widget holds the focus loses it, so F10 finds no focused panel.
    if (QWidget* focus = window.focusWidget()) {
        focus->clearFocus();
    }
    QTest::keyClick(&window, Qt::Key_F10);
    QVERIFY(window.PopupMenu->isVisible());
    // With no target, only the 20-pixel offset from the window's corner remains.
    QCOMPARE(window.PopupMenu->pos(), QPoint(100 + 20, 50 + 20));
    QCOMPARE(window.PopupMenu->PopupComponent(), nullptr);
    window.PopupMenu->hide();
    // Delete and lock need a target; with none, they change nothing, as the two checks below show.
    window.popDelete->trigger();
    window.popLock->trigger();
    QCOMPARE(kit.PanelNames(), (QStringList{"A", "B", "C"}));
    QVERIFY(!kit.Panel(1)->Locked);
    // Add needs no target and appends a panel named "uusi".
    window.popAdd->trigger();
    QCOMPARE(kit.PanelNames(), (QStringList{"A", "B", "C", "uusi"}));
    // Change direction also needs no target, and switches the strip to side by side.
    window.MnChangeDirection->trigger();
    QVERIFY(window.Horizontal);
}

void TimerMenuTest::otherKeyCombinationsDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Ctrl, Shift and Alt with F1 or F10, and F4 alone or with two modifiers, must all do nothing.
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Alt+Shift+F4") << int(Qt::Key_F4) << (Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+F4") << int(Qt::Key_F4) << (Qt::AltModifier | Qt::ControlModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers();
}

void TimerMenuTest::otherKeyCombinationsDoNothing() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowTestKit kit;
    TAjastinForm& window = kit.Open();
    ShowActive(window);
    kit.Panel(0)->NimiEdit->setFocus();
    std::optional<TSeenBox> unexpected;
    {
        TBoxAnswerer answerer(QMessageBox::Ok, unexpected);
        // The key goes to the focused name field, where plain F1 would show the about box.
        QTest::keyClick(kit.Panel(0)->NimiEdit, Qt::Key(key), modifiers);
    }
    // No box appeared, no menu opened, and the window stays visible and still allowed to quit.
    QVERIFY(!unexpected.has_value());
    QVERIFY(!window.PopupMenu->isVisible());
    QVERIFY(window.isVisible());
    QVERIFY(window.CanQuit);
}

KELVAR_TEST_MAIN(TimerMenuTest)
#include "TimerMenu_test.moc"
