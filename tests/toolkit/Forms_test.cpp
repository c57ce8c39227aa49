/*
 * Tests the toolkit form through a recording subclass that logs each event into its own list,
 * throws from an event named in failIn, refuses a set number of closes, and can use up keys. The
 * tests cover the order of the creation, show, close-query and destroy events, and the reporting
 * of errors thrown from them. They also check outer against client geometry, caption text, window
 * states and flags, key preview and Alt+F4 routing, component order and hints. init swaps the
 * application's modal runner for one that stores each box's text in errors_, so a reported error
 * shows up as a list entry and no modal loop runs.
 */
#include "TestMain.h"

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/Timers.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <stdexcept>

using namespace kelvar;

namespace {

// A form that records what its events saw.
class TRecordingForm : public TForm {
public:
    // The caption set here is replaced by Created, which lets a test tell whether the creation
    // event ran. The edit is the focus target for the key tests and the child that Destroying
    // looks for.
    TRecordingForm() {
        SetCaption("Before create");
        edit = new TEdit(this);
        edit->setGeometry(0, 0, 100, 21);
    }

    TEdit* edit;
    QStringList log;
    // Number of close requests still to refuse. Each refusal takes one away, and at zero every
    // request is let through.
    int refusalsLeft = 0;
    // When set, KeyPressed sets the key to vkNone. The tests show this stops the key reaching the
    // edit and keeps Alt+F4 from closing the form.
    bool useKeyUp = false;
    QString failIn; // the event that throws
    // Out value for destroyRunsWhileControlsExist. It is set to 1 when the edit is still a child
    // as Destroying runs, 0 when it is not, and left untouched while null.
    int* destroyedWithEdit = nullptr;

protected:
    void Created() override {
        log << "created";
        SetCaption("Created");
        FailIf("create");
    }
    void Shown() override {
        log << "shown";
        FailIf("show");
    }
    // FailIf runs before the refusal count is read, so a close query that throws does not use up a
    // refusal.
    void CloseRequested(bool& canClose) override {
        log << "close requested";
        FailIf("close");
        if (refusalsLeft > 0) {
            --refusalsLeft;
            canClose = false;
        }
    }
    void Destroying() override {
        if (destroyedWithEdit != nullptr) {
            *destroyedWithEdit = findChild<TEdit*>() == edit ? 1 : 0;
        }
        FailIf("destroy");
    }
    // key is the virtual key code, not Qt's. Shift+F10, for example, is logged as "form key 121
    // shift 1".
    void KeyPressed(uint16_t& key, TShiftState shift) override {
        log << QStringLiteral("form key %1 shift %2").arg(key).arg(int(shift));
        FailIf("key");
        if (useKeyUp) {
            key = vkNone;
        }
    }

private:
    // The message is "<event> failed", the exact text the tests expect to find in errors_.
    void FailIf(const QString& event) const {
        if (failIn == event) {
            throw std::runtime_error(event.toStdString() + " failed");
        }
    }
};

// Logs the keys that reach a control, after any preview by its form.
class TKeyLog : public QObject {
public:
    explicit TKeyLog(QStringList& log) : log_(log) {}

protected:
    // Returning false lets the control still handle the key. The logged number is Qt's key code,
    // so edit entries differ from the form's virtual codes for the same key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            log_ << QStringLiteral("%1 key %2")
                        .arg(watched->objectName())
                        .arg(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }

private:
    QStringList& log_;
};

// QVERIFY on failure returns only from this helper, so the calling test goes on running after an
// exposure failure.
void ShowAndWait(QWidget& widget) {
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createRunsTheDerivedEventOnce();
    void exceptionInCreateIsReported();
    void failingEventsAreReported();
    void destroyRunsWhileControlsExist();
    void deferredDeleteRunsDestroy();
    void outerGeometryIncludesTheFrame();
    void outerGeometrySetBeforeShowHoldsAfterShow();
    void emptyClientAreaKeepsItsSize();
    void captionCarriesNationalLetters();
    void windowStates();
    void singleBorderWithoutMinimizeOrMaximize();
    void closeQueryRefusesOnce();
    void keyPreviewSeesKeysBeforeTheFocusedEdit();
    void keyPreviewCanUseUpAKey();
    void withoutPreviewTheFormSeesUnhandledKeysOnce();
    void altF4ClosesThroughTheCloseQuery();
    void altF4UsedUpOrWithShiftDoesNotClose();
    void componentsKeepCreationOrder();
    void hintsShowOnlyWhenSwitchedOn();

private:
    QStringList errors_;
};

// Each test starts with no recorded errors. Boxes are read without being shown, and no button is
// clicked.
void FormsTest::init() {
    errors_.clear();
    TApplication::SetModalRunnerForTesting([this](QMessageBox& box) { errors_ << box.text(); });
}

// An empty runner makes RunModal go back to running the box itself.
void FormsTest::cleanup() {
    TApplication::SetModalRunnerForTesting({});
}

// The log holds "created" straight after CreateForm, before any show, and a second entry appears
// only once the form is shown.
void FormsTest::createRunsTheDerivedEventOnce() {
    auto form = CreateForm<TRecordingForm>();
    QCOMPARE(form->log, QStringList{"created"});
    QCOMPARE(form->Caption(), std::string("Created"));
    ShowAndWait(*form);
    QCOMPARE(form->log, (QStringList{"created", "shown"}));
}

// The throw comes after the caption was changed, so the change stays, and the form is still made
// and can be shown.
void FormsTest::exceptionInCreateIsReported() {
    struct TFailingCreate : TRecordingForm {
        TFailingCreate() { failIn = "create"; }
    };
    auto form = CreateForm<TFailingCreate>();
    QCOMPARE(errors_, QStringList{"create failed"});
    QCOMPARE(form->Caption(), std::string("Created"));
    ShowAndWait(*form);
    QVERIFY(form->log.contains("shown"));
}

// A failing event is reported; a failed close query keeps the form, a failed key event uses
// the key up, and a failed destroy event still lets the form go.
void FormsTest::failingEventsAreReported() {
    auto form = CreateForm<TRecordingForm>();
    form->SetKeyPreview(true);
    form->failIn = "show";
    ShowAndWait(*form);
    form->edit->setFocus();
    form->failIn = "close";
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    form->failIn = "key";
    QTest::keyClick(form->edit, Qt::Key_B);
    QCOMPARE(form->edit->text(), QString());
    form->failIn = "destroy";
    // QPointer turns null once the form is deleted, which shows the form went even though its
    // destroy event threw.
    QPointer<TRecordingForm> watch = form.get();
    form.reset();
    QVERIFY(watch.isNull());
    QCOMPARE(errors_, (QStringList{"show failed", "close failed", "key failed", "destroy failed"}));
}

void FormsTest::destroyRunsWhileControlsExist() {
    // -1 marks "Destroying never ran", as distinct from 0, "ran without the edit".
    int sawEdit = -1;
    auto form = CreateForm<TRecordingForm>();
    form->destroyedWithEdit = &sawEdit;
    form.reset();
    QCOMPARE(sawEdit, 1);
}

void FormsTest::deferredDeleteRunsDestroy() {
    int sawEdit = -1;
    auto form = CreateForm<TRecordingForm>();
    form->destroyedWithEdit = &sawEdit;
    QPointer<TRecordingForm> watch = form.get();
    form.release()->deleteLater();
    // Runs the pending deferred deletion now instead of waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    QCOMPARE(sawEdit, 1);
}

// Offscreen windows have a two-pixel frame on each side.
void FormsTest::outerGeometryIncludesTheFrame() {
    // With a two-pixel frame, a client area of 217x114 placed at 199,242 starts at 201,244 inside
    // an outer rectangle of 221x118. Setting an outer width of 300 and height of 100 leaves a
    // client area of 296x96.
    auto form = CreateForm<TRecordingForm>();
    form->SetLeft(199);
    form->SetTop(242);
    form->SetClientWidth(217);
    form->SetClientHeight(114);
    ShowAndWait(*form);
    QCOMPARE(form->geometry(), QRect(201, 244, 217, 114));
    QCOMPARE(form->frameGeometry(), QRect(199, 242, 221, 118));
    QCOMPARE(QRect(form->Left(), form->Top(), form->Width(), form->Height()),
             QRect(199, 242, 221, 118));

    form->SetLeft(-30);
    form->SetTop(500);
    form->SetWidth(300);
    form->SetHeight(100);
    QCOMPARE(form->frameGeometry(), QRect(-30, 500, 300, 100));
    QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), QSize(296, 96));
    QCOMPARE(form->size(), QSize(296, 96));
}

// The outer size is derived from the client size before the form has a frame: 113x73 becomes
// 117x77, and show must not move or resize it.
void FormsTest::outerGeometrySetBeforeShowHoldsAfterShow() {
    auto form = CreateForm<TRecordingForm>();
    form->SetClientWidth(113);
    form->SetClientHeight(73);
    form->SetLeft(10);
    form->SetTop(20);
    const QRect before(form->Left(), form->Top(), form->Width(), form->Height());
    QCOMPARE(before, QRect(10, 20, 117, 77));
    ShowAndWait(*form);
    QCOMPARE(QRect(form->Left(), form->Top(), form->Width(), form->Height()), before);
    QCOMPARE(form->frameGeometry(), before);
}

// A zero client area still gets the 4x4 frame, and growing it by 73 from 0 gives exactly 73.
void FormsTest::emptyClientAreaKeepsItsSize() {
    auto form = CreateForm<TRecordingForm>();
    form->SetClientWidth(0);
    form->SetClientHeight(0);
    ShowAndWait(*form);
    QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), QSize(0, 0));
    QCOMPARE(QSize(form->Width(), form->Height()), QSize(4, 4));
    form->SetClientHeight(form->ClientHeight() + 73);
    QCOMPARE(form->ClientHeight(), 73);
}

// The byte caption is converted to the window title and converted back to the same bytes.
void FormsTest::captionCarriesNationalLetters() {
    auto form = CreateForm<TRecordingForm>();
    form->SetCaption("Kellom\xE4ro \x80");
    QCOMPARE(form->windowTitle(), QStringLiteral("Kellom\u00E4ro \u20AC"));
    QCOMPARE(form->Caption(), std::string("Kellom\xE4ro \x80"));
}

// Each state set is read back unchanged, ending at normal again.
void FormsTest::windowStates() {
    auto form = CreateForm<TRecordingForm>();
    ShowAndWait(*form);
    QCOMPARE(form->WindowState(), TWindowState::wsNormal);
    for (const TWindowState state :
         {TWindowState::wsMinimized, TWindowState::wsMaximized, TWindowState::wsNormal}) {
        form->SetWindowState(state);
        QCOMPARE(form->WindowState(), state);
    }
}

// After the client size is set, the minimum and maximum sizes both equal it, so the form cannot be
// resized.
void FormsTest::singleBorderWithoutMinimizeOrMaximize() {
    auto form = CreateForm<TRecordingForm>();
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    form->SetClientWidth(50);
    form->SetClientHeight(40);
    QCOMPARE(form->minimumSize(), QSize(50, 40));
    QCOMPARE(form->maximumSize(), QSize(50, 40));
}

// The first close is refused and the second accepted, and both ask the close query.
void FormsTest::closeQueryRefusesOnce() {
    auto form = CreateForm<TRecordingForm>();
    ShowAndWait(*form);
    form->refusalsLeft = 1;
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(form->log.count("close requested"), 2);
}

// For each key, the form's preview entry comes before the edit's own entry. F1 shows as 112 in the
// form and as Qt::Key_F1 in the edit, and B still types "b" because nothing used it up.
void FormsTest::keyPreviewSeesKeysBeforeTheFocusedEdit() {
    auto form = CreateForm<TRecordingForm>();
    form->SetKeyPreview(true);
    form->edit->setObjectName("edit");
    TKeyLog keyLog(form->log);
    form->edit->installEventFilter(&keyLog);
    ShowAndWait(*form);
    form->edit->setFocus();
    form->log.clear();

    QTest::keyClick(form->edit, Qt::Key_B);
    QTest::keyClick(form->edit, Qt::Key_F1);
    QCOMPARE(form->log,
             (QStringList{"form key 66 shift 0", QString("edit key %1").arg(Qt::Key_B),
                          "form key 112 shift 0", QString("edit key %1").arg(Qt::Key_F1)}));
    QCOMPARE(form->edit->text(), QStringLiteral("b"));
}

// The key is used up in the preview, so the edit stays empty and the form's entry is the last one
// logged.
void FormsTest::keyPreviewCanUseUpAKey() {
    auto form = CreateForm<TRecordingForm>();
    form->SetKeyPreview(true);
    form->useKeyUp = true;
    ShowAndWait(*form);
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_B);
    QCOMPARE(form->edit->text(), QString());
    QCOMPARE(form->log.last(), QStringLiteral("form key 66 shift 0"));
}

// A key the edit does not use (Shift, F10) travels on to the form; the form's event runs for
// it once.
void FormsTest::withoutPreviewTheFormSeesUnhandledKeysOnce() {
    // Both modes log Shift (16) and Shift+F10 (121) once each. Only with preview does C (67) reach
    // the form, because the edit uses C and without preview the form never sees it.
    for (const bool preview : {false, true}) {
        auto form = CreateForm<TRecordingForm>();
        form->SetKeyPreview(preview);
        ShowAndWait(*form);
        form->edit->setFocus();
        form->log.clear();
        QTest::keyClick(form->edit, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(form->edit, Qt::Key_C);
        QStringList expected{"form key 16 shift 1", "form key 121 shift 1"};
        if (preview) {
            expected << "form key 67 shift 0";
        }
        QCOMPARE(form->log, expected);
        QCOMPARE(form->edit->text(), QStringLiteral("c"));
    }
}

// Each Alt+F4 logs Alt (18, shift 2), F4 (115) and one close request, whether or not preview is
// on. The first request is refused, so only the second press closes the form.
void FormsTest::altF4ClosesThroughTheCloseQuery() {
    for (const bool preview : {true, false}) {
        auto form = CreateForm<TRecordingForm>();
        form->SetKeyPreview(preview);
        form->refusalsLeft = 1;
        ShowAndWait(*form);
        form->edit->setFocus();
        form->log.clear();
        QTest::keyClick(form->edit, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(form->isVisible());
        QTest::keyClick(form->edit, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!form->isVisible());
        const QStringList once{"form key 18 shift 2", "form key 115 shift 2", "close requested"};
        QCOMPARE(form->log, once + once);
    }
}

// Alt+F4 with Shift or Ctrl added, or with the key used up, never reaches the close query.
void FormsTest::altF4UsedUpOrWithShiftDoesNotClose() {
    auto form = CreateForm<TRecordingForm>();
    form->SetKeyPreview(true);
    ShowAndWait(*form);
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(form->edit, Qt::Key_F4, Qt::AltModifier | Qt::ControlModifier);
    form->useKeyUp = true;
    QTest::keyClick(form->edit, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(form->isVisible());
    QVERIFY(!form->log.contains("close requested"));
}

// The edit comes first because the form's constructor made it. Component(i) follows creation
// order, not Qt's child order.
void FormsTest::componentsKeepCreationOrder() {
    auto form = CreateForm<TRecordingForm>();
    auto* timer = new TTimer(form.get());
    auto* menu = new TPopupMenu(form.get());
    auto* first = new TFrame(form.get());
    auto* second = new TFrame(form.get());
    auto* third = new TFrame(form.get());
    SetComponentName(second, "Timer2");
    ShowAndWait(*form);

    const QList<QObject*> created{form->edit, timer, menu, first, second, third};
    auto components = [&form] {
        QList<QObject*> list;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            list << form->Component(i);
        }
        return list;
    };
    QCOMPARE(components(), created);

    first->raise();
    QCOMPARE(form->children().last(), first); // Qt's own child list did change
    QCOMPARE(components(), created);
    QCOMPARE(form->FindComponent("Timer2"), second);
    QCOMPARE(form->FindComponent("Timer9"), nullptr);

    delete second;
    // Unparenting removes the frame from the component list. The test then deletes it itself,
    // since no parent owns it any longer.
    third->setParent(nullptr);
    QCOMPARE(components(), (QList<QObject*>{form->edit, timer, menu, first}));
    delete third;
}

// askForHint sends a tooltip request at point 5,5 of the box. It shows the hint only after
// SetShowHint(true).
void FormsTest::hintsShowOnlyWhenSwitchedOn() {
    auto form = CreateForm<TRecordingForm>();
    auto* box = new TCheckBox(form.get());
    box->setGeometry(0, 30, 15, 17);
    box->SetHint("Off time");
    QCOMPARE(box->Hint(), std::string("Off time"));
    ShowAndWait(*form);

    auto askForHint = [box] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box, &help);
    };
    askForHint();
    QVERIFY(!QToolTip::isVisible());
    form->SetShowHint(true);
    askForHint();
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Off time"));
    QToolTip::hideText();
}

KELVAR_TEST_MAIN(FormsTest)
#include "Forms_test.moc"
