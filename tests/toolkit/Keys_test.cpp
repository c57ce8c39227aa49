/*
 * Table-driven tests for two key conversions. VirtualKeyOf turns a Qt key and its modifiers into a
 * virtual key number, where only the keypad modifier changes the result in the rows shown.
 * ShiftStateOf adds keyboard modifiers and held mouse buttons into one TShift flag sum. Neither
 * needs an application object, so the tests run without one.
 */
#include "toolkit/Keys.h"

#include <QTest>

using namespace kelvar;

// These flag types must be known to the meta-type system before addColumn and QFETCH can carry
// them.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Qt::MouseButtons)

class KeysTest : public QObject {
    Q_OBJECT
private slots:
    void virtualKeys_data();
    void virtualKeys();
    void shiftStates_data();
    void shiftStates();
};

// Each row gives a Qt key, its modifiers and the expected virtual key number, with the row name
// saying which key it is.
void KeysTest::virtualKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("virtualKey");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // F1 to F24 run on consecutively: F1 is 112, so F10 is 121 and F24 is 112 + 23 = 135.
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 112;
    QTest::newRow("F4 with Alt") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier)
                                 << 115;
    QTest::newRow("F10") << int(Qt::Key_F10) << none << 121;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 123;
    QTest::newRow("F24") << int(Qt::Key_F24) << none << 135;
    // Letters and main-row digits map to their upper-case and digit character codes: A is 65, Z
    // 90, 0 is 48 and 9 is 57.
    QTest::newRow("A") << int(Qt::Key_A) << none << 65;
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 90;
    QTest::newRow("0") << int(Qt::Key_0) << none << 48;
    QTest::newRow("9") << int(Qt::Key_9) << none << 57;
    // The same digit keys with the keypad modifier map to their own range, 96 for 0 through 105
    // for 9.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 96;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << keypad << 105;
    // A shifted symbol maps to the main-row key that produces it, so Exclam gives '1' and Asterisk
    // gives '8'.
    QTest::newRow("Shift+1 symbol") << int(Qt::Key_Exclam) << none << int('1');
    QTest::newRow("main-row asterisk is Shift+8") << int(Qt::Key_Asterisk) << none << int('8');
    QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << keypad << 106;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << 107;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << 109;
    // Minus gives 189 on the main row but 109 with the keypad modifier.
    QTest::newRow("main minus") << int(Qt::Key_Minus) << none << 189;
    // Keypad Enter and Return both map to 13, and Backtab shares Tab's 9.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << keypad << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 27;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 13;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 9;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << none << 9;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 8;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 32;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 40;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 36;
    QTest::newRow("End") << int(Qt::Key_End) << none << 35;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << 33;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << 34;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 46;
    QTest::newRow("Alt itself") << int(Qt::Key_Alt) << none << 18;
    QTest::newRow("Control itself") << int(Qt::Key_Control) << none << 17;
    QTest::newRow("Shift itself") << int(Qt::Key_Shift) << none << 16;
    QTest::newRow("context menu key") << int(Qt::Key_Menu) << none << 93;
    // Keys with no mapping give 0.
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << none << 0;
    QTest::newRow("media key without a code") << int(Qt::Key_MediaPlay) << none << 0;
}

void KeysTest::virtualKeys() {
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, virtualKey);
    QCOMPARE(int(VirtualKeyOf(qtKey, modifiers)), virtualKey);
}

// The expected value is the sum of TShift flags. Alt with the left button, for example, is ssAlt +
// ssLeft.
void KeysTest::shiftStates_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<int>("shift");
    const Qt::MouseButtons noButton;
    QTest::newRow("nothing") << Qt::KeyboardModifiers() << noButton << 0;
    QTest::newRow("Alt alone") << Qt::KeyboardModifiers(Qt::AltModifier) << noButton
                               << int(TShift::ssAlt);
    QTest::newRow("Alt+Shift") << (Qt::AltModifier | Qt::ShiftModifier) << noButton
                               << int(TShift::ssAlt) + int(TShift::ssShift);
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << noButton
                          << int(TShift::ssCtrl);
    // The keypad modifier adds no flag.
    QTest::newRow("keypad is no shift")
        << Qt::KeyboardModifiers(Qt::KeypadModifier) << noButton << 0;
    QTest::newRow("mouse buttons")
        << Qt::KeyboardModifiers() << (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)
        << int(TShift::ssLeft) + int(TShift::ssRight) + int(TShift::ssMiddle);
    QTest::newRow("Alt with left button")
        << Qt::KeyboardModifiers(Qt::AltModifier) << Qt::MouseButtons(Qt::LeftButton)
        << int(TShift::ssAlt) + int(TShift::ssLeft);
}

void KeysTest::shiftStates() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(int, shift);
    QCOMPARE(int(ShiftStateOf(modifiers, buttons)), shift);
}

QTEST_APPLESS_MAIN(KeysTest)
#include "Keys_test.moc"
