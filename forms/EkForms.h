#pragma once
// The remembering base window: it reads its last placement from the settings file when it is
// created, writes it back on request, and pulls itself back onto the screen whenever the
// application is activated.

#include "support/EkTimes.h"
#include "toolkit/Forms.h"

#include <cstdint>
#include <string>

namespace kelvar {

// What closing a form does with it.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The settings file that holds window placements. Empty stands for the program's settings file,
// so the default moves with the executable's path.
extern std::string PlacementFile;
std::string PlacementFileName();

// Placements near the right or bottom screen edge are stored relative to that edge, so the
// window keeps its distance from the edge when the screen size changes. All positions and sizes
// are those of the outer frame.
class TEkForm : public TForm {
    Q_OBJECT
public:
    explicit TEkForm(QWidget* parent = nullptr);
    ~TEkForm() override;

    virtual void FormClose(QObject* sender, TCloseAction& action);
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormActivate(QObject* sender);
    virtual void BringUp();
    // "left,top,width,height" with the edge encoding.
    virtual std::string PlacementText() const;
    // False, and nothing changes, unless the text starts with four numbers.
    virtual bool ApplyPlacement(const std::string& placement);
    // Whether the settings file holds a placement for this window.
    virtual bool LoadPlacement();
    // Writes nothing while the window is minimized or maximized.
    virtual void SavePlacement();
    virtual void KeepOnScreen();
    // Hundredths of a second since the watch started; lap false restarts it and gives -1.
    virtual int32_t LapTime(bool lap);

    // The caption at load time: it names the placement's section.
    std::string SavedCaption;
    int32_t LongestLap = 0;
    TLapWatch Watch{};

protected:
    void Created() override;
    void Shown() override;
};

} // namespace kelvar
