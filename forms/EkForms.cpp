/*
 * Gives every window form its remembered placement and a way back onto the screen. The placement
 * is kept as "left,top,width,height" under the window's caption in the settings file, and a left
 * or top near the far screen edge is stored relative to that edge, so a window parked there stays
 * there on a screen of another size. FormCreate installs the application activation handler, which
 * pulls the window back if it lies off the screen, and then loads the placement. SavePlacement
 * writes under the caption it saved at load time. A stopwatch measures laps and keeps the longest.
 */
#include "forms/EkForms.h"

#include "support/EkFiles.h"
#include "support/EkStrNum.h"
#include "support/EkString.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"

#include <array>

namespace kelvar {

std::string PlacementFile;

namespace {

const std::string kPlacementKey = "Paikka";

// A stored coordinate below this is relative to the far screen edge.
constexpr int kEdgeOffset = 1000;
// A window whose far edge comes closer to the screen edge than this is stored edge-relative.
constexpr int kEdgeZone = 250;
// A window whose left or top lies beyond the screen size minus this is pulled back.
constexpr int kReachableMargin = 10;
constexpr int kPulledBackGap = 2;
constexpr int32_t kPlacementFieldChars = 8;

// The one application activation handler belongs to the last remembering form created.
TEkForm* ActivationOwner = nullptr;

// Example: screen 1920, left 1700, width 200; the far gap 20 is under 250, so 1700 - 1920 - 1000 =
// -1220 is stored.
int EncodedCoordinate(int position, int size, int screenSize) {
    return screenSize - (position + size) < kEdgeZone ? position - screenSize - kEdgeOffset
                                                      : position;
}

int DecodedCoordinate(int stored, int screenSize) {
    // Example: -1220 on a 1600-wide screen gives 1600 - 1220 + 1000 = 1380, so the window's far
    // edge is again 20 from the screen edge.
    return stored < -kEdgeOffset ? screenSize + stored + kEdgeOffset : stored;
}

} // namespace

std::string PlacementFileName() {
    // A set PlacementFile overrides the default settings file.
    return PlacementFile.empty() ? DefaultIniFile() : PlacementFile;
}

TEkForm::TEkForm(QWidget* parent) : TForm(parent) {}

// A handler left behind would call into a window that no longer exists.
TEkForm::~TEkForm() {
    if (ActivationOwner == this) {
        ActivationOwner = nullptr;
        if (TApplication* application = Application()) {
            application->SetOnActivate({});
        }
    }
}

void TEkForm::Created() {
    FormCreate(this);
}

void TEkForm::Shown() {
    FormShow(this);
}

void TEkForm::FormClose(QObject* /*sender*/, TCloseAction& /*action*/) {}

void TEkForm::FormCreate(QObject* /*sender*/) {
    if (TApplication* application = Application()) {
        application->SetOnActivate([this] { FormActivate(this); });
        ActivationOwner = this;
    }
    Watch.Init();
    LongestLap = 0;
    SetShowHint(true);
    LoadPlacement();
}

void TEkForm::FormShow(QObject* /*sender*/) {}

void TEkForm::FormActivate(QObject* /*sender*/) {
    KeepOnScreen();
}

void TEkForm::BringUp() {
    if (!isVisible()) {
        show();
    } else if (WindowState() == TWindowState::wsMinimized) {
        SetWindowState(TWindowState::wsNormal);
    } else {
        activateWindow();
    }
}

std::string TEkForm::PlacementText() const {
    const int left = EncodedCoordinate(Left(), Width(), ScreenWidth());
    const int top = EncodedCoordinate(Top(), Height(), ScreenHeight());
    return IntToText(left) + "," + IntToText(top) + "," + IntToText(Width()) + "," +
           IntToText(Height());
}

bool TEkForm::ApplyPlacement(const std::string& placement) {
    std::array<std::string, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string field = QuotedField(placement, ',', static_cast<int32_t>(i + 1));
        // Each field is cut to 8 characters. All four fields must look numeric before any of them
        // is applied; otherwise the window keeps its place and the call returns false.
        fields[i] = CopyPart(field, 1, kPlacementFieldChars);
        if (!LooksNumeric(fields[i])) {
            return false;
        }
    }
    SetLeft(TextToInt(fields[0]));
    SetTop(TextToInt(fields[1]));
    SetWidth(TextToInt(fields[2]));
    SetHeight(TextToInt(fields[3]));
    // Decoding reads back the stored values just set, using the current screen's size.
    SetLeft(DecodedCoordinate(Left(), ScreenWidth()));
    SetTop(DecodedCoordinate(Top(), ScreenHeight()));
    return true;
}

bool TEkForm::LoadPlacement() {
    SavedCaption = Caption();
    std::string placement;
    const bool found = ReadSetting(Caption(), kPlacementKey, "", placement, PlacementFileName());
    // The result of applying is ignored, so an unreadable placement leaves the designed place in
    // force.
    ApplyPlacement(placement);
    return found;
}

void TEkForm::SavePlacement() {
    // The caption may have changed since loading; writing under SavedCaption puts the placement in
    // the section it was read from.
    SetCaption(SavedCaption);
    const std::string placement = PlacementText();
    if (WindowState() == TWindowState::wsNormal) {
        WriteSetting(Caption(), kPlacementKey, placement, PlacementFileName());
    }
}

void TEkForm::KeepOnScreen() {
    if (Left() > ScreenWidth() - kReachableMargin) {
        // Example: screen 1920, left 1915 lies past 1910, so left becomes 1920 - width - 2.
        SetLeft(ScreenWidth() - Width() - kPulledBackGap);
    }
    if (Top() > ScreenHeight() - kReachableMargin) {
        SetTop(ScreenHeight() - Height() - kPulledBackGap);
    }
}

int32_t TEkForm::LapTime(bool lap) {
    // False restarts the watch and returns -1. True returns the elapsed time without restarting
    // and raises LongestLap to it if larger.
    if (!lap) {
        Watch.Init();
        return -1;
    }
    if (Watch.Elapsed() > LongestLap) {
        LongestLap = Watch.Elapsed();
    }
    return Watch.Elapsed();
}

} // namespace kelvar
