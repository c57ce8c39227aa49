#include "panel/KelvarF.h"

#include "toolkit/Application.h"
#include "toolkit/Fonts.h"

#include <QValidator>

namespace kelvar {

TTimerWindow* TimerWindow = nullptr;

namespace {

// A line break in a name would split its line in the settings file, and a Ctrl-Z would end
// the file at the next load; so each becomes a blank, whether pasted, set or sent by an input
// method. (The edit takes no key with such a text as input in the first place.)
class SingleLineName : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override {
        for (QChar& c : input) {
            if (c == u'\r' || c == u'\n' || c == QChar(0x1A)) {
                c = u' ';
            }
        }
        return Acceptable;
    }
};

template <class Control> Control* NamedControl(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    SetComponentName(control, name);
    return control;
}

} // namespace

TAjastinFrame::TAjastinFrame(QWidget* parent) : TFrame(parent) {
    CreateControls();
    PlaceControls();
    SetDesignLook();
    // A failed write of the log or the settings is reported, and the program goes on.
    connect(StartBtn, &QAbstractButton::clicked, this,
            WithErrorReport([this] { StartBtnClick(StartBtn); }));
    connect(ResetBtn, &QAbstractButton::clicked, this,
            WithErrorReport([this] { ResetBtnClick(ResetBtn); }));
}

void TAjastinFrame::CreateControls() {
    Panel = NamedControl<TPanel>(this, "Panel");
    AikaLb = NamedControl<TLabel>(Panel, "AikaLb");
    ResetBtn = NamedControl<TButton>(Panel, "ResetBtn");
    NimiEdit = NamedControl<TEdit>(Panel, "NimiEdit");
    StartBtn = NamedControl<TBitBtn>(Panel, "StartBtn");
    cbFullTime = NamedControl<TCheckBox>(Panel, "cbFullTime");
}

void TAjastinFrame::PlaceControls() {
    setGeometry(0, 0, 145, 118);
    Panel->setGeometry(0, 0, 113, 73);
    NimiEdit->setGeometry(0, 0, 113, 21);
    AikaLb->setGeometry(3, 27, 75, 16);
    cbFullTime->setGeometry(97, 27, 15, 17);
    StartBtn->setGeometry(0, 48, 57, 25);
    ResetBtn->setGeometry(58, 48, 55, 25);
    setTabOrder(NimiEdit, StartBtn);
    setTabOrder(StartBtn, ResetBtn);
    setTabOrder(ResetBtn, cbFullTime);
}

// The name field and the check box keep the window's font.
void TAjastinFrame::SetDesignLook() {
    NimiEdit->setValidator(new SingleLineName(NimiEdit));
    NimiEdit->SetColor(TColor::clWindow);
    AikaLb->setFont(PixelFont("Arial", 13, true));
    AikaLb->SetCaption("242 23:54:23");
    cbFullTime->SetHint("Off time");
    StartBtn->setFont(PixelFont("MS Sans Serif", 11, true));
    StartBtn->SetFontColor(TColor::clWindowText);
    StartBtn->SetCaption("StartBtn");
    ResetBtn->setFont(PixelFont("MS Sans Serif", 11, true));
    ResetBtn->SetCaption("Reset");
}

} // namespace kelvar
