#pragma once
// The primary screen's full size (not only its work area).

#include <QSize>
#include <optional>

namespace kelvar {

int ScreenWidth();
int ScreenHeight();

// Replaces the measured size; std::nullopt measures the real screen again.
void SetScreenSizeForTesting(std::optional<QSize> size);

} // namespace kelvar
