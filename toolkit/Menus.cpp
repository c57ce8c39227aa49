#include "toolkit/Menus.h"

#include "toolkit/Text.h"

namespace kelvar {

namespace {
const std::string kSeparatorCaption = "-";
}

TMenuItem::TMenuItem(const std::string& caption, QObject* parent) : QAction(parent) {
    SetCaption(caption);
    // Connected first, so it runs before any handler of the item sees the choice.
    connect(this, &QAction::triggered, this, &TMenuItem::KeepCheckMark);
}

std::string TMenuItem::Caption() const {
    return isSeparator() ? kSeparatorCaption : ToAnsi(text());
}

// Some styles draw a separator's text as a section heading, so a separator carries none.
void TMenuItem::SetCaption(const std::string& caption) {
    setSeparator(caption == kSeparatorCaption);
    setText(isSeparator() ? QString() : ToQString(caption));
}

void TMenuItem::SetChecked(bool checked) {
    if (checked) {
        setCheckable(true);
    }
    setChecked(checked);
}

// A checkable QAction toggles itself when chosen; the menu's owner decides the mark instead.
void TMenuItem::KeepCheckMark() {
    if (isCheckable()) {
        setChecked(!isChecked());
    }
}

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

TMenuItem* TPopupMenu::AddItem(const std::string& caption, const std::string& name) {
    auto* item = new TMenuItem(caption, this);
    item->setObjectName(ToQString(name));
    addAction(item);
    return item;
}

void TPopupMenu::Popup(int x, int y) {
    popup(QPoint(x, y));
}

} // namespace kelvar
