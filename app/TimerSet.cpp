#include "app/KelvarMain.h"

#include "support/EkFiles.h"
#include "support/EkStrNum.h"

namespace kelvar {

namespace {

const std::string kHorizontalKey = "Horizontal";
const std::string kNameKey = "Name";
// The base form's key for the window placement.
const std::string kPlacementKey = "Paikka";

} // namespace

// The stored timers run from Timer1 up to the first section without a name; later sections
// are left behind and vanish at the next full save.
void TAjastinForm::LoadTimerSet() {
    Settings.Init("");
    int32_t horizontal = 0;
    if (Settings.ReadInteger(Caption(), kHorizontalKey, 0, horizontal)) {
        Horizontal = horizontal == 1;
    }
    std::string name;
    while (Settings.ReadString("Timer" + IntToText(TimerCount + 1), kNameKey, "", name)) {
        AddTimer(name);
    }
    if (Relayout() == 0) {
        AddTimer(kNewTimerName);
    }
}

// The document is rebuilt from nothing and read back afterwards, so that it mirrors the whole
// file, placement included, for the single-panel saves that follow.
void TAjastinForm::SaveAll() {
    // Taken first, so that a save that fails is tried again a minute later, not at every tick.
    LastFullSave = WallNow();
    Settings.Empty();
    Settings.WriteInteger(Caption(), kHorizontalKey, Horizontal ? 1 : 0);
    for (TAjastinFrame* panel : Panels()) {
        panel->SaveTimer();
    }
    // The placement goes into the same write as the timers, where the base form's own write
    // finds it unchanged: a kill between the two writes would otherwise leave a file without it.
    if (WindowState() == TWindowState::wsNormal && PlacementFileName() == Settings.FileName) {
        Settings.WriteString(SavedCaption, kPlacementKey, PlacementText());
    }
    Settings.Flush();
    SavePlacement();
    Settings.Init("");
}

} // namespace kelvar
