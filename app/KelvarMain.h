#pragma once
// The timer window: the strip of timer panels, the one-second tick, the rule that only one
// unlocked timer runs at a time, the popup menu and keys, and saving and restoring the set.

#include "forms/EkForms.h"
#include "panel/KelvarF.h"
#include "toolkit/Menus.h"
#include "toolkit/Timers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvar {

class TAjastinForm : public TEkForm, public TTimerWindow {
    Q_OBJECT
public:
    explicit TAjastinForm(QWidget* parent = nullptr);
    ~TAjastinForm() override;

    // The form designer's sample panel; destroyed when the window is created.
    TAjastinFrame* AjastinFrame1;
    TTimer* Timer;
    TPopupMenu* PopupMenu;
    TMenuItem* popLock;
    TMenuItem* popAdd;
    TMenuItem* popDelete;
    TMenuItem* N1;
    TMenuItem* MnChangeDirection;
    TMenuItem* popAbout;
    TMenuItem* popExit;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void TimerTimer(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& canClose);
    void FormDestroy(QObject* sender);
    void FormKeyDown(QObject* sender, uint16_t& key, TShiftState shift);
    void PopupMenuPopup(QObject* sender);
    void popLockClick(QObject* sender);
    void popAddClick(QObject* sender);
    void popDeleteClick(QObject* sender);
    void MnChangeDirectionClick(QObject* sender);
    void popAboutClick(QObject* sender);
    void popExitClick(QObject* sender);

    // Side by side when true, stacked otherwise.
    bool Horizontal = false;
    // The number of panels as the last Relayout counted them, plus one per AddTimer since.
    int32_t TimerCount = 0;
    // The answer of the next close query; false only after the quit question was cancelled.
    bool CanQuit = true;

protected:
    void CloseRequested(bool& canClose) override;
    void Destroying() override;
    void KeyPressed(uint16_t& key, TShiftState shift) override;

private:
    // The name of a panel the user adds, and of the one panel of an empty timer set.
    static constexpr const char* kNewTimerName = "uusi";

    // The moment of the last full save, or of loading the set; the next autosave is due a
    // minute later.
    WallTime LastFullSave{};
    // An autosave, its error report included, is under way.
    bool Autosaving = false;

    void DefineWindow();
    void DefineComponents();
    TMenuItem* AddMenuItem(const std::string& caption, const std::string& name,
                           void (TAjastinForm::*handler)(QObject*));
    void StopOthers(int32_t timerNo) override;
    void SaveAll() override;
    void AutosaveWhenDue();
    void LoadTimerSet();
    bool ConfirmQuit();
    // The panels in component order, which is their order of creation.
    std::vector<TAjastinFrame*> Panels() const;
    int32_t Relayout();
    TAjastinFrame* AddTimer(const std::string& name);
    void PlaceAtStripEnd(TAjastinFrame& panel);
    void KeepAddedOnScreen(const TAjastinFrame& panel);
    TAjastinFrame* MenuTimer() const;
    QObject* FocusedTimer();
    void OpenMenuForFocus();
};

// The program's one timer window while it exists.
extern TAjastinForm* AjastinForm;

// Creates the timer window and makes it the program's window reference.
TFormPtr<TAjastinForm> CreateTimerWindow();

} // namespace kelvar
