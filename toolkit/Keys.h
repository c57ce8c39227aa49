#pragma once
// Keys as the windows' handlers see them: Windows virtual-key codes and a shift state.
// All translation from Qt's key codes lives in this unit.

#include <QFlags>
#include <Qt>
#include <cstdint>

namespace kelvar {

// Letters and digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
enum TVirtualKey : uint16_t {
    vkNone = 0,
    vkBack = 8,
    vkTab = 9,
    vkClear = 12,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18,
    vkPause = 19,
    vkCapital = 20,
    vkEscape = 27,
    vkSpace = 32,
    vkPrior = 33,
    vkNext = 34,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkSnapshot = 44,
    vkInsert = 45,
    vkDelete = 46,
    vkLWin = 91,
    vkRWin = 92,
    vkApps = 93,
    vkNumpad0 = 96,
    vkMultiply = 106,
    vkAdd = 107,
    vkSubtract = 109,
    vkDecimal = 110,
    vkDivide = 111,
    vkF1 = 112,
    vkF4 = 115,
    vkF10 = 121,
    vkF12 = 123,
    vkF24 = 135,
    vkNumLock = 144,
    vkScroll = 145,
    vkOemSemicolon = 186,
    vkOemPlus = 187,
    vkOemComma = 188,
    vkOemMinus = 189,
    vkOemPeriod = 190,
    vkOemSlash = 191,
    vkOemTilde = 192,
    vkOemOpenBracket = 219,
    vkOemBackslash = 220,
    vkOemCloseBracket = 221,
    vkOemQuote = 222,
};

enum class TShift : uint8_t {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
};
Q_DECLARE_FLAGS(TShiftState, TShift)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// vkNone for a key that has no virtual-key code.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace kelvar
