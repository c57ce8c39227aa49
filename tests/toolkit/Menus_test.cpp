/*
 * Tests the toolkit popup menu. Items keep their caption, name and separator form. A right click
 * on a frame or on any of its children opens the frame's menu at the click point and records the
 * frame as the popup component. That record clears when the frame is deleted. init builds a window
 * owning a menu with one item and one separator, and cleanup deletes the window together with
 * everything it owns.
 */
#include "TestMain.h"

#include "toolkit/Controls.h"
#include "toolkit/Menus.h"

#include <QContextMenuEvent>
#include <QSignalSpy>

using namespace kelvar;

namespace {

// Sends a mouse context-menu event at local point 3,3, with the global point mapped from it, as a
// right click would.
void RightClick(QWidget* widget) {
    const QPoint inside(3, 3);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
    QCoreApplication::sendEvent(widget, &click);
}

} // namespace

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemsCarryCaptionsMnemonicsAndSeparators();
    void choosingAnItemKeepsItsCheckMark();
    void rightClickOverAFrameChildOpensTheMenuForTheFrame();
    void frameWithoutMenuLeavesTheClickToItsParent();
    void popupComponentClearsWhenItsFrameGoes();
    void popupOpensAtAScreenPoint();

private:
    QWidget* window_ = nullptr;
    TPopupMenu* menu_ = nullptr;
};

// A fresh window and menu for each test: "&Lock timer" named popLock, and "-" named N1, which
// becomes a separator.
void MenusTest::init() {
    window_ = new QWidget;
    window_->setGeometry(100, 100, 300, 200);
    menu_ = new TPopupMenu(window_);
    menu_->AddItem("&Lock timer", "popLock");
    menu_->AddItem("-", "N1");
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void MenusTest::cleanup() {
    delete window_;
}

// The separator is still a TMenuItem whose caption stays "-".
void MenusTest::itemsCarryCaptionsMnemonicsAndSeparators() {
    const QList<QAction*> items = menu_->actions();
    QCOMPARE(items.size(), 2);
    auto* lock = qobject_cast<TMenuItem*>(items[0]);
    QVERIFY(lock != nullptr);
    QCOMPARE(lock->Caption(), std::string("&Lock timer"));
    QCOMPARE(ComponentName(lock), std::string("popLock"));
    QCOMPARE(lock->parent(), menu_);
    QVERIFY(!lock->isSeparator());
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(qobject_cast<TMenuItem*>(items[1])->Caption(), std::string("-"));
    // The mnemonic is Qt's own "&" marker.
    QCOMPARE(QKeySequence::mnemonic(lock->text()), QKeySequence(Qt::ALT | Qt::Key_L));
}

// Each trigger leaves the check state that was set just before it, and each of the three triggers
// emits triggered once.
void MenusTest::choosingAnItemKeepsItsCheckMark() {
    auto* lock = qobject_cast<TMenuItem*>(menu_->actions()[0]);
    QSignalSpy chosen(lock, &QAction::triggered);
    for (const bool checked : {true, false, true}) {
        lock->SetChecked(checked);
        lock->trigger();
        QCOMPARE(lock->Checked(), checked);
    }
    QCOMPARE(chosen.count(), 3);
}

// The popup component is cleared before each click, so a value left from the previous click cannot
// pass. The menu opens at the clicked widget's own 3,3 mapped to global coordinates.
void MenusTest::rightClickOverAFrameChildOpensTheMenuForTheFrame() {
    auto* frame = new TFrame(window_);
    frame->setGeometry(10, 10, 113, 73);
    auto* button = new TButton(frame);
    button->setGeometry(0, 48, 57, 25);
    auto* label = new TLabel(frame);
    label->setGeometry(3, 27, 75, 16);
    frame->SetPopupMenu(menu_);
    frame->show();
    QSignalSpy opening(menu_, &QMenu::aboutToShow);

    for (QWidget* clicked : {static_cast<QWidget*>(button), static_cast<QWidget*>(label),
                             static_cast<QWidget*>(frame)}) {
        menu_->SetPopupComponent(nullptr);
        RightClick(clicked);
        QVERIFY(menu_->isVisible());
        QCOMPARE(menu_->PopupComponent(), frame);
        QCOMPARE(menu_->pos(), clicked->mapToGlobal(QPoint(3, 3)));
        menu_->close();
    }
    QCOMPARE(opening.count(), 3);
}

// A frame with no menu opens nothing and sets no popup component.
void MenusTest::frameWithoutMenuLeavesTheClickToItsParent() {
    auto* frame = new TFrame(window_);
    frame->show();
    RightClick(frame);
    QVERIFY(!menu_->isVisible());
    QCOMPARE(menu_->PopupComponent(), nullptr);
}

void MenusTest::popupComponentClearsWhenItsFrameGoes() {
    auto* frame = new TFrame(window_);
    frame->SetPopupMenu(menu_);
    QCOMPARE(frame->PopupMenu(), menu_);
    menu_->SetPopupComponent(frame);
    QCOMPARE(menu_->PopupComponent(), frame);
    delete frame;
    QCOMPARE(menu_->PopupComponent(), nullptr);
}

// Popup takes global coordinates and places the menu exactly there.
void MenusTest::popupOpensAtAScreenPoint() {
    QSignalSpy opening(menu_, &QMenu::aboutToShow);
    menu_->Popup(120, 166);
    QVERIFY(menu_->isVisible());
    QCOMPARE(menu_->pos(), QPoint(120, 166));
    QCOMPARE(opening.count(), 1);
    menu_->close();
}

KELVAR_TEST_MAIN(MenusTest)
#include "Menus_test.moc"
