#pragma once
// Fonts are named by the families the windows were designed with; where a family is missing
// (always, off Windows) a metric-compatible or plain sans family stands in.

#include <QFont>
#include <string>

namespace kelvar {

// pixelHeight is the character height in pixels without internal leading.
QFont PixelFont(const std::string& family, int pixelHeight, bool bold);

} // namespace kelvar
