/*
 * Holds the program's QApplication subclass and its message boxes. A flag word picks the box: the
 * low four bits choose a button set, the next four the icon, and bits 8 to 11 the index of the
 * default button. The pressed button maps back to a TModalResult number. Every event passes
 * through notify, which turns a thrown exception into an error box. A key press for a widget on a
 * form with key preview is offered to the form first. Boxes run through a replaceable modal
 * runner, and lower layers reach the running application through the handler the constructor
 * registers.
 */
#include "toolkit/Application.h"

#include "support/EkWin.h"
#include "toolkit/Forms.h"
#include "toolkit/Text.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <array>

namespace kelvar {

namespace {

// Masks for the button-set and icon fields of a box flag word, and the shift and mask that pull
// out the default-button index.
constexpr int kButtonSetMask = 0x0F;
constexpr int kIconMask = 0xF0;
constexpr int kDefaultButtonShift = 8;
constexpr int kDefaultButtonMask = 0x0F;

// A button set: its style value, up to three buttons padded with kNone, and the escape button, or
// kNone for sets that have no escape button.
struct TButtonSet {
    int style;
    std::array<QMessageBox::StandardButton, 3> buttons;
    QMessageBox::StandardButton escape;
};

constexpr auto kNone = QMessageBox::NoButton;

// Buttons in their reading order; the default-button flag counts in this order.
const std::array<TButtonSet, 6> kButtonSets = {{
    {mbOk, {QMessageBox::Ok, kNone, kNone}, QMessageBox::Ok},
    {mbOkCancel, {QMessageBox::Ok, QMessageBox::Cancel, kNone}, QMessageBox::Cancel},
    {mbAbortRetryIgnore, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, kNone},
    {mbYesNoCancel, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel},
    {mbYesNo, {QMessageBox::Yes, QMessageBox::No, kNone}, kNone},
    {mbRetryCancel, {QMessageBox::Retry, QMessageBox::Cancel, kNone}, QMessageBox::Cancel},
}};

struct TResultOf {
    QMessageBox::StandardButton button;
    TModalResult result;
};

// Maps the button that closed a box to the result number that MessageBox returns.
constexpr std::array<TResultOf, 7> kResults = {{
    {QMessageBox::Ok, idOk},
    {QMessageBox::Cancel, idCancel},
    {QMessageBox::Abort, idAbort},
    {QMessageBox::Retry, idRetry},
    {QMessageBox::Ignore, idIgnore},
    {QMessageBox::Yes, idYes},
    {QMessageBox::No, idNo},
}};

// Looks only at the icon bits. An unknown value gives no icon.
QMessageBox::Icon IconOf(int flags) {
    switch (flags & kIconMask) {
    case mbIconHand:
        return QMessageBox::Critical;
    case mbIconQuestion:
        return QMessageBox::Question;
    case mbIconExclamation:
        return QMessageBox::Warning;
    case mbIconAsterisk:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A style value not in the table falls back to the first set, the Ok-only one.
const TButtonSet& ButtonSetOf(int flags) {
    const int style = flags & kButtonSetMask;
    for (const TButtonSet& set : kButtonSets) {
        if (set.style == style) {
            return set;
        }
    }
    return kButtonSets[0];
}

// The loop stops at the first kNone. With 1 in bits 8 to 11 of a Yes/No/Cancel box, No becomes the
// default. An index past the last button makes no button the default.
void AddButtons(QMessageBox& box, int flags) {
    const TButtonSet& set = ButtonSetOf(flags);
    const std::size_t defaultIndex = (flags >> kDefaultButtonShift) & kDefaultButtonMask;
    for (std::size_t i = 0; i < set.buttons.size() && set.buttons[i] != kNone; ++i) {
        QPushButton* button = box.addButton(set.buttons[i]);
        if (i == defaultIndex) {
            box.setDefaultButton(button);
        }
    }
    if (set.escape != kNone) {
        box.setEscapeButton(set.escape);
    }
}

// With no button clicked, as with the test runner, the escape button counts as pressed. A button
// that is not in kResults gives 0.
int ResultOf(const QMessageBox& box) {
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == nullptr) {
        pressed = box.escapeButton();
    }
    const QMessageBox::StandardButton button = box.standardButton(pressed);
    for (const TResultOf& entry : kResults) {
        if (entry.button == button) {
            return entry.result;
        }
    }
    return 0;
}

// One runner for the whole process, created on first use. It stays empty until a test sets it.
TModalRunner& ModalRunner() {
    static TModalRunner runner;
    return runner;
}

// A set runner takes the place of exec, so the box is never shown.
void RunModal(QMessageBox& box) {
    if (ModalRunner()) {
        ModalRunner()(box);
    } else {
        box.exec();
    }
}

// The box is owned by the active window, and its result is read after the runner or exec returns.
int ShowBox(const QString& caption, const QString& text, QMessageBox::Icon icon, int flags) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    AddButtons(box, flags);
    RunModal(box);
    return ResultOf(box);
}

// The style caches a drawn button face for every new caption colour, and a Start/Stop click
// gives its button a new one. Qt's default bound of 10 MB would let a running program grow for
// most of a day; a few hundred faces are plenty for a window of small panels.
constexpr int kStylePixmapCacheKilobytes = 512;

// Unknown exceptions carry no message of their own.
const char* const kUnknownError = "An unknown error occurred.";

// Uses the application's title when a TApplication is running, or the Qt application name
// otherwise.
void ShowError(const QString& message) {
    const TApplication* application = Application();
    const QString caption = application != nullptr ? ToQString(application->Title())
                                                   : QCoreApplication::applicationName();
    ShowBox(caption, message, QMessageBox::Critical, mbOk);
}

// Called from a catch block: reports the exception being handled.
void ReportCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowError(ToQString(error.what()));
    } catch (...) {
        ShowError(QString::fromLatin1(kUnknownError));
    }
}

// Boxes asked for below the toolkit go through the running application, if there is one.
int BoxOfRunningApplication(const std::string& caption, const std::string& text, int32_t flags) {
    TApplication* application = Application();
    return application != nullptr ? application->MessageBox(text, caption, flags) : 0;
}

std::string TitleOfRunningApplication() {
    TApplication* application = Application();
    return application != nullptr ? application->Title() : std::string();
}

} // namespace

// Caps the style's pixmap cache, watches activation for the onActivate handler, and lets lower
// layers show boxes through this application.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    QPixmapCache::setCacheLimit(kStylePixmapCacheKilobytes);
    connect(this, &QGuiApplication::applicationStateChanged, this,
            &TApplication::ApplicationStateChanged);
    SetMessageBoxHandler(BoxOfRunningApplication, TitleOfRunningApplication);
}

// An empty caption falls back to the application title. The icon comes from the flags, not from
// the button set.
int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    const std::string& shownCaption = caption.empty() ? title_ : caption;
    return ShowBox(ToQString(shownCaption), ToQString(text), IconOf(flags), flags);
}

void TApplication::ShowInformation(const std::string& text) {
    ShowBox(QStringLiteral("Information"), ToQString(text), QMessageBox::Information, mbOk);
}

void TApplication::ShowException(const std::exception& error) {
    ShowError(ToQString(error.what()));
}

// Every event passes here, so the guard is a plain try block rather than a wrapped call.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return Deliver(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// When the form's PreviewKey returns true, the key is consumed and never reaches the widget it was
// sent to.
bool TApplication::Deliver(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
        auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(receiver)->window());
        if (form != nullptr && form->KeyPreview() &&
            form->PreviewKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}

// The handler runs only on becoming active, and any exception it throws is reported rather than
// passed on.
void TApplication::ApplicationStateChanged(Qt::ApplicationState state) {
    // A copy, so the handler may replace or release itself while it runs.
    const std::function<void()> handler = onActivate_;
    if (state == Qt::ApplicationActive && handler) {
        RunWithErrorReport(handler);
    }
}

void TApplication::SetModalRunnerForTesting(TModalRunner runner) {
    ModalRunner() = std::move(runner);
}

// Null when the Qt application object is not a TApplication.
TApplication* Application() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

// Returns true only when the handler finished without throwing. A thrown exception is reported,
// not passed on.
bool RunWithErrorReport(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// The returned callable owns the handler and reports any exception it throws.
std::function<void()> WithErrorReport(std::function<void()> handler) {
    return [handler = std::move(handler)] { RunWithErrorReport(handler); };
}

} // namespace kelvar
