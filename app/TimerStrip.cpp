/*
 * Lays the timer panels out as one strip, stacked or side by side, and keeps each panel's number
 * and component name equal to its place in component order, Timer1 upward. Relayout rebuilds the
 * window's client size from zero and renumbers every panel. AddTimer appends one panel at the
 * strip's end, growing the window by one pitch, then moves the window back onto the screen.
 * Deleting a panel and changing direction both end in Relayout, which sets TimerCount again.
 */
#include "app/KelvarMain.h"

#include "support/EkStrNum.h"
#include "toolkit/Screen.h"

namespace kelvar {

namespace {

std::string PanelName(int32_t timerNo) {
    return "Timer" + IntToText(timerNo);
}

int PitchWidth(const TAjastinFrame& panel) {
    return panel.Panel->width();
}

int PitchHeight(const TAjastinFrame& panel) {
    return panel.Panel->height();
}

} // namespace

std::vector<TAjastinFrame*> TAjastinForm::Panels() const {
    std::vector<TAjastinFrame*> panels;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* panel = qobject_cast<TAjastinFrame*>(Component(i))) {
            panels.push_back(panel);
        }
    }
    return panels;
}

// Renaming in strip order never collides: each panel takes the name its predecessor just left.
int32_t TAjastinForm::Relayout() {
    TimerCount = 0;
    // Both sides start at zero, so a shrunken strip or a turned direction leaves no old size
    // behind.
    SetClientHeight(0);
    SetClientWidth(0);
    for (TAjastinFrame* panel : Panels()) {
        ++TimerCount;
        const int width = PitchWidth(*panel);
        const int height = PitchHeight(*panel);
        // The cross axis takes each panel's own size, and the strip axis grows by multiplication
        // below: three 113x73 panels stacked give 113 by 219.
        SetClientWidth(width);
        SetClientHeight(height);
        panel->TimerNo = TimerCount;
        if (ComponentName(panel) != PanelName(TimerCount)) {
            SetComponentName(panel, PanelName(TimerCount));
        }
        if (Horizontal) {
            panel->move((TimerCount - 1) * width, 0);
            SetClientWidth(width * TimerCount);
        } else {
            panel->move(0, (TimerCount - 1) * height);
            SetClientHeight(height * TimerCount);
        }
    }
    return TimerCount;
}

TAjastinFrame* TAjastinForm::AddTimer(const std::string& name) {
    auto* panel = new TAjastinFrame(this);
    ++TimerCount;
    panel->TimerNo = TimerCount;
    SetComponentName(panel, PanelName(panel->TimerNo));
    panel->LoadTimer();
    panel->NimiEdit->SetText(name);
    panel->SetPopupMenu(PopupMenu);
    // Placing comes before the screen check, which reads the window's new height and width.
    PlaceAtStripEnd(*panel);
    KeepAddedOnScreen(*panel);
    panel->show();
    return panel;
}

void TAjastinForm::PlaceAtStripEnd(TAjastinFrame& panel) {
    if (Horizontal) {
        panel.move(ClientWidth(), 0);
    } else {
        panel.move(0, ClientHeight());
    }
    // Example: stacked, client height 146 from two 73-pixel panels; the new panel moves to y 146
    // and the height becomes 219.
    SetClientHeight(PitchHeight(panel) + panel.y());
    SetClientWidth(PitchWidth(panel) + panel.x());
}

// One pitch back from a far edge the window passed; the top and left screen edges win.
void TAjastinForm::KeepAddedOnScreen(const TAjastinFrame& panel) {
    // The window has just grown by one pitch along the strip, so one pitch back undoes that growth
    // at a far edge.
    if (ScreenHeight() < Top() + Height()) {
        SetTop(Top() - PitchHeight(panel));
    }
    if (ScreenWidth() < Left() + Width()) {
        SetLeft(Left() - PitchWidth(panel));
    }
    if (Top() < 0) {
        SetTop(0);
    }
    if (Left() < 0) {
        SetLeft(0);
    }
}

// A window whose far edge lies within one pitch of the screen edge keeps that edge in place.
void TAjastinForm::popDeleteClick(QObject* /*sender*/) {
    TAjastinFrame* target = MenuTimer();
    if (target == nullptr) {
        return;
    }
    if (Horizontal) {
        // The window moves by one pitch before the panel goes, so that after Relayout shrinks it,
        // its far edge stays where it was.
        if (ScreenWidth() < Left() + Width() + PitchWidth(*target)) {
            SetLeft(Left() + PitchWidth(*target));
        }
    } else if (ScreenHeight() < Top() + Height() + PitchHeight(*target)) {
        SetTop(Top() + PitchHeight(*target));
    }
    delete target;
    // Renumbers the panels behind the deleted one and shrinks the window.
    Relayout();
}

void TAjastinForm::MnChangeDirectionClick(QObject* /*sender*/) {
    Horizontal = !Horizontal;
    // Relayout rebuilds the size along the new axis.
    Relayout();
}

} // namespace kelvar
