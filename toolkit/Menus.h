#pragma once
// Popup menu with items that carry a mnemonic ("&") and a check mark, and that remembers the
// component it was last opened for.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <string>

namespace kelvar {

// A caption of "-" makes a separator line. The check mark changes only through SetChecked:
// choosing the item does not toggle it. Choosing it emits QAction::triggered.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    TMenuItem(const std::string& caption, QObject* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

private:
    void KeepCheckMark();
};

// Emits QMenu::aboutToShow just before it opens.
class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent);

    // Appends an item (owned by the menu) with the given caption and component name.
    TMenuItem* AddItem(const std::string& caption, const std::string& name);

    // The component the menu was last opened for; it clears itself when that object goes.
    QObject* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(QObject* component) { popupComponent_ = component; }

    // Opens the menu at a screen point and returns at once; a chosen item triggers later.
    void Popup(int x, int y);

private:
    QPointer<QObject> popupComponent_;
};

} // namespace kelvar
