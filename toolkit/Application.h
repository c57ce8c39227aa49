#pragma once
// The application object: title, the one activation handler, modal message boxes, the message
// loop and the standard error report for exceptions that escape an event handler.

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <functional>
#include <string>

namespace kelvar {

// Message-box style flags: one button set plus one icon (plus a default-button choice).
enum TMessageBoxStyle : int {
    mbOk = 0,
    mbOkCancel = 1,
    mbAbortRetryIgnore = 2,
    mbYesNoCancel = 3,
    mbYesNo = 4,
    mbRetryCancel = 5,
    mbIconHand = 16,
    mbIconQuestion = 32,
    mbIconExclamation = 48,
    mbIconAsterisk = 64,
    mbDefButton2 = 256,
    mbDefButton3 = 512,
};

// Message-box results: the button pressed. Esc counts as the box's cancel button.
enum TModalResult : int {
    idOk = 1,
    idCancel = 2,
    idAbort = 3,
    idRetry = 4,
    idIgnore = 5,
    idYes = 6,
    idNo = 7,
};

// Runs a prepared modal box until it is answered. Tests replace it to answer boxes: click one
// of box.buttons(), send Esc, or leave it unanswered (which counts as Esc).
using TModalRunner = std::function<void(QMessageBox& box)>;

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    std::string Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // The one handler run whenever the application becomes active; an empty function
    // releases it.
    void SetOnActivate(std::function<void()> handler) { onActivate_ = std::move(handler); }

    // An empty caption shows the title. Returns a TModalResult.
    int MessageBox(const std::string& text, const std::string& caption, int flags);
    // Information icon, caption "Information", one "OK" button.
    void ShowInformation(const std::string& text);
    // The standard error report: an error box with the message; the program goes on.
    void ShowException(const std::exception& error);

    int Run() { return exec(); }

    // Delivers every event: lets a key-previewing form see keys first, and reports any
    // exception that escapes a handler instead of letting it end the program. This is the
    // last resort; handlers should report their own (WithErrorReport).
    bool notify(QObject* receiver, QEvent* event) override;

    // An empty runner restores the real modal loop.
    static void SetModalRunnerForTesting(TModalRunner runner);

private:
    void ApplicationStateChanged(Qt::ApplicationState state);
    bool Deliver(QObject* receiver, QEvent* event);

    std::string title_;
    std::function<void()> onActivate_;
};

// The running TApplication, or nullptr when the application object is of another kind.
TApplication* Application();

// Runs an event handler; an exception that escapes it is shown in the standard error report
// and the program goes on. False when the handler failed.
bool RunWithErrorReport(const std::function<void()>& handler);

// A handler for QObject::connect that reports its exceptions. Qt's libraries are built
// without exception support, so an exception must not travel through them: connect every
// handler that may throw through this.
std::function<void()> WithErrorReport(std::function<void()> handler);

} // namespace kelvar
