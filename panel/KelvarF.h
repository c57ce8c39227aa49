#pragma once
// One timer panel of the strip: a named stopwatch with its own clock arithmetic, and the text
// of an elapsed time.

#include "support/Clock.h"
#include "toolkit/Controls.h"

#include <cstdint>
#include <string>

namespace kelvar {

// What a panel asks of the window that holds the strip.
class TTimerWindow {
public:
    // Stops every running, unlocked panel whose number differs from timerNo.
    virtual void StopOthers(int32_t timerNo) = 0;
    // Writes the whole timer set to the settings file.
    virtual void SaveAll() = 0;

protected:
    ~TTimerWindow() = default;
};

// The program's one timer window; set by the program when it creates the window.
extern TTimerWindow* TimerWindow;

// "days hh:mm:ss" with every unit truncated toward zero; a negative value gives each nonzero
// field its own minus sign. Throws std::range_error unless ElapsedTextFits(days).
std::string ElapsedText(double days);
// Finite, with a whole-day part in the 32-bit signed range.
bool ElapsedTextFits(double days);

class TAjastinFrame : public TFrame {
    Q_OBJECT
public:
    explicit TAjastinFrame(QWidget* parent);

    TPanel* Panel;
    TLabel* AikaLb;
    TButton* ResetBtn;
    TEdit* NimiEdit;
    TBitBtn* StartBtn;
    TCheckBox* cbFullTime;

    void StartBtnClick(QObject* sender);
    void ResetBtnClick(QObject* sender);

    // Elapsed days of the last refresh: what the label shows and a reset logs.
    DayTime Shown = 0;
    // Runs independently of the other timers.
    bool Locked = false;
    // The moment of the last refresh, button action or load.
    DayTime LastTick = 0;
    // Run state and elapsed time in one number. Above zero: running, and the value is now
    // minus the elapsed time. Zero or below: stopped, and the elapsed time is minus the value.
    DayTime Mark = 0;
    // 1-based position in the strip; names the settings section and opens the log line.
    int32_t TimerNo = 0;

    bool IsRunning() const;
    bool CountsOffTime() const;
    void StartCounting();
    void StopCounting();
    void ShowRunState();
    void RefreshTime();
    void LockTimer();
    void UnlockTimer();

    void LoadTimer();
    void SaveTimer();
    void WriteResetLog();

private:
    void CreateControls();
    void PlaceControls();
    void SetDesignLook();
    std::string SectionName() const;
    std::string ShownText() const;
    DayTime StoredTime() const;
    void DecodeStoredTime(DayTime stored);
};

} // namespace kelvar
