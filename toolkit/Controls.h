#pragma once
// The controls a frame is built from. Controls are placed absolutely with
// QWidget::setGeometry(left, top, width, height); nothing here uses layouts.
// Clicks arrive as QAbstractButton::clicked, ticks of a check box as QCheckBox::toggled.

#include "toolkit/Colors.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace kelvar {

class TPopupMenu;

// Component names are QObject::objectName, in the program's text.
std::string ComponentName(const QObject* component);
void SetComponentName(QObject* component, const std::string& name);

// Whether the control holds its window's keyboard focus (the focus it has whenever the
// window is active), so it answers the same while another application is in front.
bool Focused(const QWidget* control);

// A reusable group of controls made at run time. Its parent is also its owner: it joins the
// parent form's components.
class TFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFrame(QWidget* parent);

    // A right click over the frame, or over a child that has no context menu of its own,
    // makes the frame the menu's popup component and opens the menu at the cursor.
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<TPopupMenu> popupMenu_;
};

// A raised bevel without a caption.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
};

// Single-line edit whose background colour can be set.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    std::string Text() const;
    void SetText(const std::string& text);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    TColor color_ = TColor::clWindow;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
};

// A push button whose caption is drawn in its font colour on every widget style; the face
// keeps the style's normal colour.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent);

    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

private:
    TColor fontColor_ = TColor::clWindowText;
};

// Check box whose hint (tooltip) shows only while its window shows hints.
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    std::string Hint() const;
    void SetHint(const std::string& hint);
};

} // namespace kelvar
