#include "panel/KelvarF.h"

#include "support/EkFiles.h"

namespace kelvar {
namespace {

// More than two seconds between refreshes is a gap. The clock counts whole milliseconds, so
// half a millisecond of slack absorbs the rounding of two moments near 45000 days: exactly
// two seconds stays below the limit and 2.001 seconds passes it.
constexpr DayTime kGapLimit = 2000.5 / 86400000.0;

// Shown on the label when a hand-edited time leaves the range of the elapsed-time text.
constexpr const char* kNoElapsedText = "--- --:--:--";

} // namespace

bool TAjastinFrame::IsRunning() const {
    return Mark > 0;
}

bool TAjastinFrame::CountsOffTime() const {
    return cbFullTime->Checked();
}

void TAjastinFrame::StartCounting() {
    Mark = NowDayTime() + Mark;
    ShowRunState();
}

// After the clock was set back the elapsed time can be negative; the mark's sign carries the
// run state, so such a timer stops at zero instead of turning into a running mark.
void TAjastinFrame::StopCounting() {
    const DayTime elapsed = NowDayTime() - Mark;
    Mark = elapsed > 0 ? -elapsed : 0.0;
    ShowRunState();
}

void TAjastinFrame::ShowRunState() {
    if (IsRunning()) {
        StartBtn->SetCaption("Stop");
        StartBtn->SetFontColor(TColor::clRed);
    } else {
        StartBtn->SetCaption("Start");
        StartBtn->SetFontColor(TColor::clGreen);
    }
}

// A gap (the computer slept, the clock jumped forward) is left out as a whole unless the
// timer counts off time.
void TAjastinFrame::RefreshTime() {
    if (!CountsOffTime() && Mark > 0 && NowDayTime() - LastTick > kGapLimit) {
        Mark = (NowDayTime() - LastTick) + Mark;
    }
    LastTick = NowDayTime();
    Shown = Mark > 0 ? NowDayTime() - Mark : -Mark;
    AikaLb->SetCaption(ShownText());
}

std::string TAjastinFrame::ShownText() const {
    return ElapsedTextFits(Shown) ? ElapsedText(Shown) : kNoElapsedText;
}

void TAjastinFrame::LockTimer() {
    Locked = true;
    NimiEdit->SetColor(TColor::clSilver);
}

void TAjastinFrame::UnlockTimer() {
    Locked = false;
    NimiEdit->SetColor(TColor::clWindow);
}

// Stopping counts all time up to the click, a gap that no refresh has removed yet included.
void TAjastinFrame::StartBtnClick(QObject* /*sender*/) {
    if (Mark > 0) {
        StopCounting();
    } else {
        StartCounting();
    }
    // Keeps the refresh from taking the time since the previous one for a gap.
    LastTick = NowDayTime();
    RefreshTime();
    if (Locked) {
        SaveTimer();
    } else {
        TimerWindow->StopOthers(TimerNo);
        TimerWindow->SaveAll();
    }
    Settings.Flush();
}

// The log line comes first and may throw; the timer then keeps its time.
void TAjastinFrame::ResetBtnClick(QObject* /*sender*/) {
    WriteResetLog();
    Mark = Mark > 0 ? NowDayTime() : 0.0;
    LastTick = NowDayTime();
    RefreshTime();
    SaveTimer();
    Settings.Flush();
}

} // namespace kelvar
