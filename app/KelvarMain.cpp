#include "app/KelvarMain.h"

#include "support/EkFiles.h"
#include "toolkit/Application.h"
#include "toolkit/Fonts.h"

#include <chrono>

namespace kelvar {

TAjastinForm* AjastinForm = nullptr;

namespace {

const std::string kCaption = "Kellomaro";
constexpr int kTickMilliseconds = 1000;
constexpr std::chrono::minutes kAutosaveInterval{1};

// Qt's own display name stays unset: Qt would append it to every other window's title, such
// as "Information" on the About box.
void SetApplicationTitle(const std::string& title) {
    if (TApplication* application = Application()) {
        application->SetTitle(title);
    }
}

} // namespace

TFormPtr<TAjastinForm> CreateTimerWindow() {
    TFormPtr<TAjastinForm> form = CreateForm<TAjastinForm>();
    AjastinForm = form.get();
    TimerWindow = form.get();
    return form;
}

TAjastinForm::TAjastinForm(QWidget* parent) : TEkForm(parent) {
    DefineWindow();
    DefineComponents();
}

TAjastinForm::~TAjastinForm() {
    if (AjastinForm == this) {
        AjastinForm = nullptr;
    }
    if (TimerWindow == this) {
        TimerWindow = nullptr;
    }
}

// The window as the form designer left it; the layout replaces its size before it shows.
void TAjastinForm::DefineWindow() {
    SetComponentName(this, "AjastinForm");
    SetCaption("Kelvar");
    SetClientWidth(217);
    SetClientHeight(114);
    SetLeft(199);
    SetTop(242);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(TColor::clBtnFace));
    setPalette(colours);
    setFont(PixelFont("System", 13, false));
    SetKeyPreview(true);
}

void TAjastinForm::DefineComponents() {
    AjastinFrame1 = new TAjastinFrame(this);
    SetComponentName(AjastinFrame1, "AjastinFrame1");
    Timer = new TTimer(this);
    SetComponentName(Timer, "Timer");
    connect(Timer, &QTimer::timeout, this, WithErrorReport([this] { TimerTimer(Timer); }));
    PopupMenu = new TPopupMenu(this);
    SetComponentName(PopupMenu, "PopupMenu");
    connect(PopupMenu, &QMenu::aboutToShow, this,
            WithErrorReport([this] { PopupMenuPopup(PopupMenu); }));
    popLock = AddMenuItem("&Lock timer", "popLock", &TAjastinForm::popLockClick);
    popAdd = AddMenuItem("&Add", "popAdd", &TAjastinForm::popAddClick);
    popDelete = AddMenuItem("&Delete", "popDelete", &TAjastinForm::popDeleteClick);
    N1 = AddMenuItem("-", "N1", nullptr);
    MnChangeDirection =
        AddMenuItem("Change direction", "MnChangeDirection", &TAjastinForm::MnChangeDirectionClick);
    popAbout = AddMenuItem("&About", "popAbout", &TAjastinForm::popAboutClick);
    popExit = AddMenuItem("E&xit", "popExit", &TAjastinForm::popExitClick);
}

TMenuItem* TAjastinForm::AddMenuItem(const std::string& caption, const std::string& name,
                                     void (TAjastinForm::*handler)(QObject*)) {
    TMenuItem* item = PopupMenu->AddItem(caption, name);
    if (handler != nullptr) {
        connect(item, &QAction::triggered, this,
                WithErrorReport([this, item, handler] { (this->*handler)(item); }));
    }
    return item;
}

void TAjastinForm::FormCreate(QObject* sender) {
    SetCaption(kCaption);
    SetApplicationTitle(Caption());
    TEkForm::FormCreate(sender);
    CanQuit = true;
    Timer->SetInterval(kTickMilliseconds);
    delete AjastinFrame1;
    AjastinFrame1 = nullptr;
    Relayout();
    TimerCount = 0;
    LoadTimerSet();
    LastFullSave = WallNow();
}

void TAjastinForm::FormShow(QObject* sender) {
    TEkForm::FormShow(sender);
    TimerTimer(sender);
}

void TAjastinForm::TimerTimer(QObject* /*sender*/) {
    bool anyRunning = false;
    for (TAjastinFrame* panel : Panels()) {
        if (panel->IsRunning()) {
            panel->RefreshTime();
            anyRunning = true;
        }
    }
    if (anyRunning) {
        AutosaveWhenDue();
    }
}

// Otherwise a kill, a crash or a power cut would lose everything a running timer counted since
// the last click. A clock set back also makes a save due. A failing autosave is reported once:
// while its report is open, the ticks of its nested loop start no second one.
void TAjastinForm::AutosaveWhenDue() {
    if (Autosaving || std::chrono::abs(WallNow() - LastFullSave) < kAutosaveInterval) {
        return;
    }
    Autosaving = true;
    RunWithErrorReport([this] { SaveAll(); });
    Autosaving = false;
}

// Panels are told apart by number: the caller is the panel with that number.
void TAjastinForm::StopOthers(int32_t timerNo) {
    for (TAjastinFrame* panel : Panels()) {
        if (panel->TimerNo != timerNo && panel->IsRunning() && !panel->Locked) {
            panel->StopCounting();
        }
    }
}

void TAjastinForm::FormCloseQuery(QObject* /*sender*/, bool& canClose) {
    canClose = CanQuit;
    CanQuit = true;
}

void TAjastinForm::FormDestroy(QObject* /*sender*/) {
    SaveAll();
    Settings.Done();
}

void TAjastinForm::CloseRequested(bool& canClose) {
    FormCloseQuery(this, canClose);
}

void TAjastinForm::Destroying() {
    FormDestroy(this);
}

void TAjastinForm::KeyPressed(uint16_t& key, TShiftState shift) {
    FormKeyDown(this, key, shift);
}

} // namespace kelvar
