#include "panel/KelvarF.h"

#include "support/EkFiles.h"
#include "support/EkStrNum.h"

namespace kelvar {
namespace {

// Stored times above this are start moments of timers that count off time; from zero up to it
// they are stopped durations, below zero running durations.
constexpr DayTime kLatestStoppedDays = 10000;

} // namespace

std::string TAjastinFrame::SectionName() const {
    return "Timer" + IntToText(TimerNo);
}

// A running timer without off time is stored as minus its elapsed time, so the time the
// program is closed does not count. One whose elapsed time went negative (the clock was set
// back) is stored at zero and comes back stopped, never as a start moment.
DayTime TAjastinFrame::StoredTime() const {
    if (!IsRunning()) {
        return -Mark;
    }
    if (CountsOffTime()) {
        return Mark;
    }
    const DayTime elapsed = NowDayTime() - Mark;
    return elapsed > 0 ? -elapsed : 0.0;
}

void TAjastinFrame::SaveTimer() {
    const std::string section = SectionName();
    Settings.WriteString(section, "Time", RealAsText(1, 6, StoredTime()));
    Settings.WriteString(section, "Name", NimiEdit->Text());
    Settings.WriteInteger(section, "Lock", Locked ? 1 : 0);
}

// A hand-edited time whose elapsed time the label could not show reads as zero, like text
// without a number: otherwise every tick would fail and a save could write a value that
// reads back as something else.
void TAjastinFrame::DecodeStoredTime(DayTime stored) {
    const bool startMoment = stored > kLatestStoppedDays;
    DayTime mark = stored;
    if (stored < 0) {
        mark = NowDayTime() + stored;
    } else if (!startMoment) {
        mark = -stored;
    }
    const DayTime elapsed = mark > 0 ? NowDayTime() - mark : -mark;
    if (!ElapsedTextFits(elapsed)) {
        Mark = 0;
        return;
    }
    if (startMoment) {
        cbFullTime->SetChecked(true);
    }
    Mark = mark;
}

void TAjastinFrame::LoadTimer() {
    const std::string section = SectionName();
    Locked = false;
    Mark = 0;
    ResetBtn->SetCaption("Reset");
    StartBtn->SetCaption("Start");
    resize(Panel->width(), Panel->height());
    std::string text;
    Settings.ReadString(section, "Time", "", text);
    Mark = TextToReal(text);
    std::string name;
    Settings.ReadString(section, "Name", "", name);
    NimiEdit->SetText(name);
    int32_t lock = 0;
    Settings.ReadInteger(section, "Lock", 0, lock);
    if (lock != 0) {
        LockTimer();
    }
    DecodeStoredTime(Mark);
    LastTick = NowDayTime();
    Shown = 0;
    RefreshTime();
    ShowRunState();
}

} // namespace kelvar
