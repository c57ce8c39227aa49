/*
 * Translates Qt key codes into virtual-key codes, and Qt modifier and mouse-button flags into a
 * TShiftState. Digits, letters and F1 to F24 are computed as offsets within their ranges. Every
 * other key is found by a linear table search. When the keypad modifier is set, keypad keys are
 * checked against their own table before the main one.
 */
#include "toolkit/Keys.h"

#include <array>
#include <utility>

namespace kelvar {

namespace {

struct TKeyPair {
    int qtKey;
    uint16_t virtualKey;
};

// Keys outside the letter, digit and function-key ranges. Punctuation follows the US layout,
// the shifted symbols of the digit row give their digit's key.
constexpr auto kKeyTable = std::to_array<TKeyPair>({
    {Qt::Key_Backspace, vkBack},
    {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkTab},
    {Qt::Key_Clear, vkClear},
    {Qt::Key_Return, vkReturn},
    {Qt::Key_Enter, vkReturn},
    {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl},
    {Qt::Key_Alt, vkMenu},
    {Qt::Key_AltGr, vkMenu},
    {Qt::Key_Pause, vkPause},
    {Qt::Key_CapsLock, vkCapital},
    {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, vkPrior},
    {Qt::Key_PageDown, vkNext},
    {Qt::Key_End, vkEnd},
    {Qt::Key_Home, vkHome},
    {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},
    {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown},
    {Qt::Key_Print, vkSnapshot},
    {Qt::Key_Insert, vkInsert},
    {Qt::Key_Delete, vkDelete},
    {Qt::Key_Super_L, vkLWin},
    {Qt::Key_Super_R, vkRWin},
    {Qt::Key_Menu, vkApps},
    {Qt::Key_NumLock, vkNumLock},
    {Qt::Key_ScrollLock, vkScroll},
    {Qt::Key_Semicolon, vkOemSemicolon},
    {Qt::Key_Colon, vkOemSemicolon},
    {Qt::Key_Equal, vkOemPlus},
    {Qt::Key_Plus, vkOemPlus},
    {Qt::Key_Comma, vkOemComma},
    {Qt::Key_Less, vkOemComma},
    {Qt::Key_Minus, vkOemMinus},
    {Qt::Key_Underscore, vkOemMinus},
    {Qt::Key_Period, vkOemPeriod},
    {Qt::Key_Greater, vkOemPeriod},
    {Qt::Key_Slash, vkOemSlash},
    {Qt::Key_Question, vkOemSlash},
    {Qt::Key_QuoteLeft, vkOemTilde},
    {Qt::Key_AsciiTilde, vkOemTilde},
    {Qt::Key_BracketLeft, vkOemOpenBracket},
    {Qt::Key_BraceLeft, vkOemOpenBracket},
    {Qt::Key_Backslash, vkOemBackslash},
    {Qt::Key_Bar, vkOemBackslash},
    {Qt::Key_BracketRight, vkOemCloseBracket},
    {Qt::Key_BraceRight, vkOemCloseBracket},
    {Qt::Key_Apostrophe, vkOemQuote},
    {Qt::Key_QuoteDbl, vkOemQuote},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
});

// The keypad's own keys, told apart from the main keys by the keypad modifier.
constexpr auto kKeypadTable = std::to_array<TKeyPair>({
    {Qt::Key_Asterisk, vkMultiply},
    {Qt::Key_Plus, vkAdd},
    {Qt::Key_Minus, vkSubtract},
    {Qt::Key_Period, vkDecimal},
    {Qt::Key_Comma, vkDecimal},
    {Qt::Key_Slash, vkDivide},
    {Qt::Key_Enter, vkReturn},
});

// Returns the first matching row, or vkNone when the key is absent; the tables need no ordering.
template <std::size_t N> uint16_t Lookup(const std::array<TKeyPair, N>& table, int qtKey) {
    for (const TKeyPair& pair : table) {
        if (pair.qtKey == qtKey) {
            return pair.virtualKey;
        }
    }
    return vkNone;
}

// Inclusive at both ends.
bool InRange(int qtKey, int first, int last) {
    return qtKey >= first && qtKey <= last;
}

} // namespace

uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // A main-row digit keeps its Qt code, which is its ASCII digit (Key_7 is 0x37). With the
    // keypad modifier it moves to the numpad block instead: keypad 7 gives vkNumpad0 + 7.
    if (InRange(qtKey, Qt::Key_0, Qt::Key_9)) {
        return static_cast<uint16_t>(keypad ? vkNumpad0 + (qtKey - Qt::Key_0) : qtKey);
    }
    // A letter keeps its Qt code, the uppercase ASCII letter, whatever the shift state.
    if (InRange(qtKey, Qt::Key_A, Qt::Key_Z)) {
        return static_cast<uint16_t>(qtKey);
    }
    // Qt numbers F1 to F24 consecutively, so F5 gives vkF1 + 4.
    if (InRange(qtKey, Qt::Key_F1, Qt::Key_F24)) {
        return static_cast<uint16_t>(vkF1 + (qtKey - Qt::Key_F1));
    }
    // The keypad table is tried first, so keypad '*' gives vkMultiply rather than the main row's
    // '8'. Keypad keys missing from that table, such as the arrows, fall through to the main
    // table.
    if (keypad) {
        if (const uint16_t key = Lookup(kKeypadTable, qtKey); key != vkNone) {
            return key;
        }
    }
    return Lookup(kKeyTable, qtKey);
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    // Only Shift, Alt and Ctrl are read; any other modifier leaves no trace in the result.
    constexpr std::array<std::pair<Qt::KeyboardModifier, TShift>, 3> kModifiers = {{
        {Qt::ShiftModifier, TShift::ssShift},
        {Qt::AltModifier, TShift::ssAlt},
        {Qt::ControlModifier, TShift::ssCtrl},
    }};
    constexpr std::array<std::pair<Qt::MouseButton, TShift>, 3> kButtons = {{
        {Qt::LeftButton, TShift::ssLeft},
        {Qt::RightButton, TShift::ssRight},
        {Qt::MiddleButton, TShift::ssMiddle},
    }};
    // Each flag is set or cleared from its own bit, so exactly the held modifiers and buttons end
    // up set. For example, Shift+Alt with the left button gives ssShift, ssAlt and ssLeft.
    TShiftState shift;
    for (const auto& [modifier, flag] : kModifiers) {
        shift.setFlag(flag, modifiers.testFlag(modifier));
    }
    for (const auto& [button, flag] : kButtons) {
        shift.setFlag(flag, buttons.testFlag(button));
    }
    return shift;
}

} // namespace kelvar
