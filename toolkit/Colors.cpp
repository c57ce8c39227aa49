/*
 * Maps each colour name to a QColor. The three fixed colours are exact RGB values, while the
 * window, button-face and text colours are read from the application palette each time this is
 * called.
 */
#include "toolkit/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace kelvar {

QColor ToQColor(TColor color) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case TColor::clRed:
        return QColor(0xFF, 0x00, 0x00);
    case TColor::clGreen:
        return QColor(0x00, 0x80, 0x00);
    case TColor::clSilver:
        return QColor(0xC0, 0xC0, 0xC0);
    case TColor::clWindow:
        return palette.color(QPalette::Base);
    case TColor::clBtnFace:
        return palette.color(QPalette::Button);
    case TColor::clWindowText:
        return palette.color(QPalette::WindowText);
    }
    // Reached only for a value outside the enumerators; it falls back to the text colour.
    return palette.color(QPalette::WindowText);
}

} // namespace kelvar
