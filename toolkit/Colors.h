#pragma once
// The colour names the windows use. Fixed colours are exact; the system colours follow the
// palette of the style in use.

#include <QColor>

namespace kelvar {

enum class TColor { clRed, clGreen, clSilver, clWindow, clBtnFace, clWindowText };

QColor ToQColor(TColor color);

} // namespace kelvar
