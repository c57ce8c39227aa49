#include "app/KelvarMain.h"

#include "support/Clock.h"
#include "support/EkWin.h"
#include "toolkit/Application.h"

namespace kelvar {

namespace {

const std::string kAboutLine = "Multiple timer.\n\n";
const std::string kVersionLabel = "Versio ";
const std::string kVersion = "2.5.14";
const std::string kVersionDate = "6.2.2025";
const std::string kMakerContact =
    "Kelvar developers\nE-mail: kelvar@example.org\nWeb: https://example.org/kelvar";
const std::string kQuitQuestion = "Suljetaan ohjelma.";
// The menu opens this far right of the window's left edge and below the focused panel's top.
constexpr int kMenuOffset = 20;

std::string ApplicationTitle() {
    const TApplication* application = Application();
    return application != nullptr ? application->Title() : std::string();
}

// Until the next full save the open document may still hold a record under the new panel's
// number, left by a panel deleted since; an added timer must not take over its time, lock or
// running state.
void StartAfresh(TAjastinFrame& panel) {
    panel.UnlockTimer();
    panel.cbFullTime->SetChecked(false);
    panel.Mark = 0;
    panel.LastTick = NowDayTime();
    panel.RefreshTime();
    panel.ShowRunState();
}

bool HoldsFocus(const TAjastinFrame& panel) {
    for (const QWidget* control : panel.findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus && Focused(control)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Only a panel that still exists can be the target: the popup component clears itself when
// its panel goes.
TAjastinFrame* TAjastinForm::MenuTimer() const {
    QObject* popupComponent = PopupMenu->PopupComponent();
    if (popupComponent == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        QObject* component = Component(i);
        auto* panel = qobject_cast<TAjastinFrame*>(component);
        if (ComponentName(component) == ComponentName(popupComponent) &&
            component == popupComponent && panel != nullptr && panel != AjastinFrame1) {
            return panel;
        }
    }
    return nullptr;
}

QObject* TAjastinForm::FocusedTimer() {
    for (TAjastinFrame* panel : Panels()) {
        if (HoldsFocus(*panel)) {
            PopupMenu->SetPopupComponent(panel);
        }
    }
    return PopupMenu->PopupComponent();
}

void TAjastinForm::PopupMenuPopup(QObject* /*sender*/) {
    if (const TAjastinFrame* target = MenuTimer()) {
        popLock->SetChecked(target->Locked);
    }
}

void TAjastinForm::popLockClick(QObject* /*sender*/) {
    TAjastinFrame* target = MenuTimer();
    if (target == nullptr) {
        return;
    }
    if (target->Locked) {
        target->UnlockTimer();
    } else {
        target->LockTimer();
    }
}

void TAjastinForm::popAddClick(QObject* /*sender*/) {
    StartAfresh(*AddTimer(kNewTimerName));
}

void TAjastinForm::popExitClick(QObject* /*sender*/) {
    close();
}

void TAjastinForm::popAboutClick(QObject* /*sender*/) {
    const std::string text = ApplicationTitle() + "\n\n" + kAboutLine + kVersionLabel + kVersion +
                             "  " + kVersionDate + "\n" + kMakerContact;
    if (TApplication* application = Application()) {
        application->ShowInformation(text);
    }
}

// The key goes on its normal way afterwards: Alt+F4 then closes the window, and the close
// query gives the answer just asked for.
void TAjastinForm::FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift) {
    if (shift == TShiftState(TShift::ssAlt) && key == vkF4) {
        CanQuit = ConfirmQuit();
    }
    if (shift == TShiftState()) {
        if (key == vkF1) {
            popAboutClick(sender);
        } else if (key == vkF10) {
            OpenMenuForFocus();
        }
    }
}

// With no panel holding the focus the menu opens without a target, so the commands that need
// none still work.
void TAjastinForm::OpenMenuForFocus() {
    auto* panel = qobject_cast<TAjastinFrame*>(FocusedTimer());
    if (panel == nullptr || !HoldsFocus(*panel)) {
        panel = nullptr;
        PopupMenu->SetPopupComponent(nullptr);
    }
    const int panelTop = panel != nullptr ? panel->y() : 0;
    PopupMenu->Popup(Left() + kMenuOffset, Top() + panelTop + kMenuOffset);
}

bool TAjastinForm::ConfirmQuit() {
    return ConfirmBox(ApplicationTitle(), kQuitQuestion);
}

} // namespace kelvar
