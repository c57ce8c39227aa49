/*
 * Wraps Qt widgets so that captions, text, hints and component names are read and written as
 * std::string, converting through ToAnsi and ToQString on every call. The wrappers keep no copy of
 * the text, so the Qt widget stays its only store. TFrame hands right clicks to its popup menu.
 * The colour setters remember the chosen TColor next to the palette or style sheet they change.
 */
#include "toolkit/Controls.h"

#include "toolkit/Menus.h"
#include "toolkit/Text.h"

#include <QContextMenuEvent>
#include <QPalette>

namespace kelvar {

std::string ComponentName(const QObject* component) {
    return ToAnsi(component->objectName());
}

void SetComponentName(QObject* component, const std::string& name) {
    component->setObjectName(ToQString(name));
}

bool Focused(const QWidget* control) {
    // Asks the window for its focus widget, which the window keeps while inactive, instead of the
    // application-wide focus, which is empty then.
    return control->window()->focusWidget() == control;
}

TFrame::TFrame(QWidget* parent) : QWidget(parent) {}

TPopupMenu* TFrame::PopupMenu() const {
    return popupMenu_;
}

void TFrame::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
}

void TFrame::contextMenuEvent(QContextMenuEvent* event) {
    // An ignored context-menu event goes on to the parent widget, so an outer frame or form can
    // still open its own menu.
    if (popupMenu_ == nullptr) {
        event->ignore();
        return;
    }
    // The popup component is set before the menu opens, so it names this frame throughout the
    // popup.
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(event->globalPos().x(), event->globalPos().y());
    event->accept();
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

std::string TLabel::Caption() const {
    return ToAnsi(text());
}

void TLabel::SetCaption(const std::string& caption) {
    setText(ToQString(caption));
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

std::string TEdit::Text() const {
    return ToAnsi(text());
}

void TEdit::SetText(const std::string& text) {
    setText(ToQString(text));
}

void TEdit::SetColor(TColor color) {
    color_ = color;
    // Only the Base role changes; the edit's other palette colours stay as they were.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(color));
    setPalette(colours);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {}

std::string TButton::Caption() const {
    return ToAnsi(text());
}

void TButton::SetCaption(const std::string& caption) {
    setText(ToQString(caption));
}

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

// A style sheet colour reaches the caption on every style, including platform styles that
// draw button text without asking the palette.
void TBitBtn::SetFontColor(TColor color) {
    fontColor_ = color;
    setStyleSheet(QStringLiteral("color: %1;").arg(ToQColor(color).name()));
}

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {}

std::string TCheckBox::Hint() const {
    return ToAnsi(toolTip());
}

void TCheckBox::SetHint(const std::string& hint) {
    setToolTip(ToQString(hint));
}

} // namespace kelvar
