/*
 * Reports the primary screen's full size, unless SetScreenSizeForTesting has stored an override,
 * which wins until std::nullopt clears it.
 */
#include "toolkit/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kelvar {

namespace {

std::optional<QSize>& ScreenSizeOverride() {
    static std::optional<QSize> size;
    return size;
}

QSize ScreenSize() {
    if (ScreenSizeOverride()) {
        return *ScreenSizeOverride();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen this is an invalid QSize, so width and height come back as -1.
    return screen != nullptr ? screen->geometry().size() : QSize();
}

} // namespace

int ScreenWidth() {
    return ScreenSize().width();
}

int ScreenHeight() {
    return ScreenSize().height();
}

void SetScreenSizeForTesting(std::optional<QSize> size) {
    ScreenSizeOverride() = size;
}

} // namespace kelvar
