#include "toolkit/Fonts.h"

#include "toolkit/Text.h"

#include <QStringList>

namespace kelvar {

namespace {

void InstallSubstitutes() {
    const QStringList sans = {"Liberation Sans", "Arimo", "DejaVu Sans"};
    QFont::insertSubstitutions("Arial", sans);
    QFont::insertSubstitutions("MS Sans Serif", sans);
    QFont::insertSubstitutions("System", sans);
}

} // namespace

QFont PixelFont(const std::string& family, int pixelHeight, bool bold) {
    // The static initializer runs InstallSubstitutes once, on the first call, before any font is
    // built.
    static const bool installed = (InstallSubstitutes(), true);
    (void)installed;
    QFont font(ToQString(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace kelvar
