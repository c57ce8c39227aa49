/*
 * Qt Test cases for TApplication. They cover message boxes built from numeric flags, the title
 * used for an empty caption, error reports from click handlers, timer ticks and unknown
 * exceptions, the activation handler, and TTimer defaults. A runner set with
 * SetModalRunnerForTesting replaces the box's own modal loop: AnswerWith's runner records each box
 * into seen_, then clicks a button, presses Escape or leaves the box unanswered. init clears
 * seen_, sets the title and installs the unanswered runner before each test, and cleanup removes
 * the runner and the activation handler afterwards.
 */
#include "TestMain.h"

#include "toolkit/Controls.h"
#include "toolkit/Timers.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

using namespace kelvar;

// Registering the enums lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

// What a box looked like when it was answered.
struct TSeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;
};

// Sentinel answers besides clicking a button.
constexpr auto kPressEscape = QMessageBox::Escape;
// With this answer the runner records the box and returns without touching it.
constexpr auto kNoAnswer = QMessageBox::NoButton;

TApplication& App() {
    return *Application();
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void activationHandlerFiresAndCanBeReleased();
    void activationHandlerErrorIsReported();
    void messageBoxFlagsAndResults_data();
    void messageBoxFlagsAndResults();
    void emptyCaptionShowsTheTitle();
    void informationDialog();
    void realModalLoopAnswersEscape();
    void exceptionFromAClickHandlerIsReported();
    void exceptionFromATickIsReportedAndTheLoopGoesOn();
    void unknownExceptionIsReported();
    void timerIsEnabledFromCreation();

private:
    void AnswerWith(QMessageBox::StandardButton answer);

    // Boxes shown since init, in the order they appeared.
    QList<TSeenBox> seen_;
};

void ApplicationTest::init() {
    seen_.clear();
    App().SetTitle("Kellomaro");
    // Every test starts with a runner that records but does not answer, so any box a test triggers
    // is counted in seen_.
    AnswerWith(kNoAnswer);
}

void ApplicationTest::cleanup() {
    TApplication::SetModalRunnerForTesting({});
    App().SetOnActivate({});
}

void ApplicationTest::AnswerWith(QMessageBox::StandardButton answer) {
    TApplication::SetModalRunnerForTesting([this, answer](QMessageBox& box) {
        // The buttons and the default button are filled in below from the box itself.
        TSeenBox seen{box.windowTitle(), box.text(), box.icon(), {}, QMessageBox::NoButton, {}};
        for (QAbstractButton* button : box.buttons()) {
            seen.buttons << box.standardButton(button);
            // Removing '&' drops mnemonic markers, so a button text such as "&OK" compares as
            // "OK".
            seen.buttonTexts << button->text().remove('&');
        }
        if (box.defaultButton() != nullptr) {
            seen.defaultButton = box.standardButton(box.defaultButton());
        }
        seen_ << seen;
        if (answer == kPressEscape) {
            QTest::keyClick(&box, Qt::Key_Escape);
        } else if (answer != kNoAnswer) {
            box.button(answer)->click();
        }
    });
}

// Rows show how flags combine: 0 to 5 pick OK, OK/Cancel, Abort/Retry/Ignore, Yes/No/Cancel,
// Yes/No or Retry/Cancel; 16, 32, 48 and 64 pick Critical, Question, Warning and Information; 256
// and 512 make the second or third button the default. For example, 33 is 1 + 32, giving OK/Cancel
// with a question icon.
void ApplicationTest::messageBoxFlagsAndResults_data() {
    using B = QMessageBox;
    using Buttons = QList<QMessageBox::StandardButton>;
    QTest::addColumn<int>("flags");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    const Buttons okCancel{B::Ok, B::Cancel};
    QTest::newRow("33 OK") << 33 << B::Ok << 1 << B::Question << okCancel << B::Ok;
    QTest::newRow("33 Cancel") << 33 << B::Cancel << 2 << B::Question << okCancel << B::Ok;
    // Escape and an unanswered box both give 2, the Cancel result, while Escape on an OK-only box
    // gives 1.
    QTest::newRow("33 Esc") << 33 << kPressEscape << 2 << B::Question << okCancel << B::Ok;
    QTest::newRow("33 closed unanswered")
        << 33 << kNoAnswer << 2 << B::Question << okCancel << B::Ok;
    QTest::newRow("OK only, Esc") << 0 << kPressEscape << 1 << B::NoIcon << Buttons{B::Ok} << B::Ok;
    QTest::newRow("Yes/No/Cancel, No")
        << 3 + 48 << B::No << 7 << B::Warning << Buttons{B::Yes, B::No, B::Cancel} << B::Yes;
    QTest::newRow("Yes/No, Yes") << 4 + 64 << B::Yes << 6 << B::Information
                                 << Buttons{B::Yes, B::No} << B::Yes;
    QTest::newRow("Abort/Retry/Ignore, Retry")
        << 2 + 16 << B::Retry << 4 << B::Critical << Buttons{B::Abort, B::Retry, B::Ignore}
        << B::Abort;
    QTest::newRow("Retry/Cancel, Esc")
        << 5 << kPressEscape << 2 << B::NoIcon << Buttons{B::Retry, B::Cancel} << B::Retry;
    QTest::newRow("second button default")
        << 1 + 256 << B::Ok << 1 << B::NoIcon << okCancel << B::Cancel;
    QTest::newRow("third button default, Abort")
        << 2 + 512 << B::Abort << 3 << B::NoIcon << Buttons{B::Abort, B::Retry, B::Ignore}
        << B::Ignore;
}

void ApplicationTest::messageBoxFlagsAndResults() {
    QFETCH(int, flags);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, result);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QList<QMessageBox::StandardButton>, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    AnswerWith(answer);
    QCOMPARE(App().MessageBox("Suljetaan ohjelma.", "Caption", flags), result);
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].caption, QStringLiteral("Caption"));
    QCOMPARE(seen_[0].text, QStringLiteral("Suljetaan ohjelma."));
    QCOMPARE(seen_[0].icon, icon);
    // Sorting compares the button sets without depending on the order box.buttons() lists them in.
    auto sorted = [](QList<QMessageBox::StandardButton> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    QCOMPARE(sorted(seen_[0].buttons), sorted(buttons));
    QCOMPARE(seen_[0].defaultButton, defaultButton);
}

void ApplicationTest::emptyCaptionShowsTheTitle() {
    // The byte 0xE4 in the program's text must arrive as U+00E4, and the empty caption falls back
    // to the title set in init.
    App().MessageBox("Text \xE4", "", 33);
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].caption, QStringLiteral("Kellomaro"));
    QCOMPARE(seen_[0].text, QStringLiteral("Text \u00E4"));
}

void ApplicationTest::informationDialog() {
    App().ShowInformation("Kellomaro\n\nMultiple timer.");
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].caption, QStringLiteral("Information"));
    QCOMPARE(seen_[0].text, QStringLiteral("Kellomaro\n\nMultiple timer."));
    QCOMPARE(seen_[0].icon, QMessageBox::Information);
    QCOMPARE(seen_[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(seen_[0].buttonTexts, QStringList{"OK"});
}

// Without the test seam the box runs its own modal loop; Esc from inside it cancels.
void ApplicationTest::realModalLoopAnswersEscape() {
    // With the runner cleared, MessageBox runs the box's own modal loop; the zero-delay timer
    // fires inside that loop, once the box is the active modal widget.
    TApplication::SetModalRunnerForTesting({});
    QString shownText;
    QTimer::singleShot(0, this, [&shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        shownText = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(App().MessageBox("Suljetaan ohjelma.", "", 33), 2);
    QCOMPARE(shownText, QStringLiteral("Suljetaan ohjelma."));
}

void ApplicationTest::exceptionFromAClickHandlerIsReported() {
    QWidget window;
    TButton button(&window);
    button.setGeometry(0, 0, 57, 25);
    int clicks = 0;
    // WithErrorReport turns the exception into a Critical box with the message as text and the
    // title as caption; the second click throws nothing, so no second box appears.
    connect(&button, &QAbstractButton::clicked, &button, WithErrorReport([&clicks] {
        if (++clicks == 1) {
            throw std::runtime_error("I/O error 29");
        }
    }));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].text, QStringLiteral("I/O error 29"));
    QCOMPARE(seen_[0].caption, QStringLiteral("Kellomaro"));
    QCOMPARE(seen_[0].icon, QMessageBox::Critical);
    QCOMPARE(seen_[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});

    // A second click shows the button still works after the report.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(seen_.size(), 1);
}

// A handler connected without its own report: the last resort where events are delivered.
void ApplicationTest::exceptionFromATickIsReportedAndTheLoopGoesOn() {
    QEventLoop loop;
    bool afterError = false;
    // Both zero-delay timers are queued in order; the second runs only if event delivery goes on
    // after the first one's exception is reported.
    QTimer::singleShot(0, this, [] { throw std::runtime_error("tick failed"); });
    QTimer::singleShot(0, this, [&] {
        afterError = true;
        loop.quit();
    });
    // If the second timer never runs, exit code 1 after five seconds fails the QCOMPARE instead of
    // hanging the test.
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(afterError);
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].text, QStringLiteral("tick failed"));
}

void ApplicationTest::unknownExceptionIsReported() {
    QObject target;
    // A thrown int carries no message, so the report falls back to a fixed text.
    QTimer::singleShot(0, &target, [] { throw 42; });
    // Delivers the queued call of the zero-delay timer without entering an event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].text, QStringLiteral("An unknown error occurred."));
    QCOMPARE(seen_[0].icon, QMessageBox::Critical);
}

// Runs first: offscreen, the application becomes active with its first active window and
// stays active from then on, so later changes of state come from the platform's signal.
void ApplicationTest::activationHandlerFiresAndCanBeReleased() {
    // The application stays inactive until a window first becomes active, which is why this case
    // must run first.
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    int activations = 0;
    App().SetOnActivate([&activations] { ++activations; });
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(activations, 1);

    auto platformSwitchesAwayAndBack = [] {
        // Emitting the signal directly stands in for the platform reporting a switch away and
        // back.
        emit App().applicationStateChanged(Qt::ApplicationInactive);
        emit App().applicationStateChanged(Qt::ApplicationActive);
    };
    platformSwitchesAwayAndBack();
    QCOMPARE(activations, 2);

    App().SetOnActivate({});
    platformSwitchesAwayAndBack();
    QCOMPARE(activations, 2);

    // The handler may release itself while it runs.
    App().SetOnActivate([&activations] {
        ++activations;
        // Clearing the handler from inside itself must not break the call in progress; the next
        // switch finds no handler, so the count stops at 3.
        App().SetOnActivate({});
    });
    platformSwitchesAwayAndBack();
    platformSwitchesAwayAndBack();
    QCOMPARE(activations, 3);
}

void ApplicationTest::activationHandlerErrorIsReported() {
    App().SetOnActivate([] { throw std::runtime_error("activation failed"); });
    // The handler's exception is reported like a click handler's, through the runner installed in
    // init.
    emit App().applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(seen_.size(), 1);
    QCOMPARE(seen_[0].text, QStringLiteral("activation failed"));
}

void ApplicationTest::timerIsEnabledFromCreation() {
    QObject owner;
    // The timer is owned by owner and is deleted with it at the end of the scope.
    auto* timer = new TTimer(&owner);
    QCOMPARE(timer->parent(), &owner);
    QVERIFY(timer->Enabled());
    // The default interval is 1000 ms; SetInterval and SetEnabled are checked through QTimer's own
    // interval and isActive.
    QCOMPARE(timer->Interval(), 1000);
    timer->SetInterval(250);
    QCOMPARE(timer->interval(), 250);
    timer->SetEnabled(false);
    QVERIFY(!timer->isActive());
    timer->SetEnabled(true);
    QVERIFY(timer->isActive());
}

KELVAR_TEST_MAIN(ApplicationTest)
#include "Application_test.moc"
