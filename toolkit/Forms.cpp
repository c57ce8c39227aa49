#include "toolkit/Forms.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>

namespace kelvar {

namespace {

constexpr Qt::WindowFlags kSingleBorderFlags = Qt::Window | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowCloseButtonHint;

} // namespace

void TFormDeleter::operator()(TForm* form) const {
    form->RunDestroying();
    delete form;
}

TForm::TForm(QWidget* parent) : QWidget(parent, kSingleBorderFlags) {
    // The native window exists from the start, so the frame is known before the first show
    // and outer positions and sizes mean the same before and after it.
    create();
    ApplyClientSize();
    QCoreApplication::instance()->installEventFilter(this);
}

TForm::~TForm() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void TForm::RunCreated() {
    RunWithErrorReport([this] { Created(); });
}

void TForm::RunDestroying() {
    if (destroyingRun_) {
        return;
    }
    destroyingRun_ = true;
    RunWithErrorReport([this] { Destroying(); });
}

// Outer positions go through Qt's frame-inclusive calls: Qt keeps the frame's extent once the
// window manager has told it, also after the window is hidden, and asks the window manager to
// place the frame's corner where a position is set before the frame is known.
QMargins TForm::FrameMargins() const {
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}

int TForm::Left() const {
    return pos().x();
}

int TForm::Top() const {
    return pos().y();
}

int TForm::Width() const {
    const QMargins frame = FrameMargins();
    return ClientWidth() + frame.left() + frame.right();
}

int TForm::Height() const {
    const QMargins frame = FrameMargins();
    return ClientHeight() + frame.top() + frame.bottom();
}

void TForm::SetLeft(int left) {
    MoveFrameTo(QPoint(left, Top()));
}

void TForm::SetTop(int top) {
    MoveFrameTo(QPoint(Left(), top));
}

// Before a window manager has framed the window its frame is unknown, and the corner set then
// lands on the inside. The corner is kept until the frame is known and then set again, so
// that the frame, not the inside, ends up where the form was placed.
void TForm::MoveFrameTo(QPoint corner) {
    pendingCorner_ = corner;
    move(corner);
}

void TForm::SettlePendingCorner() {
    if (!pendingCorner_ || !isVisible()) {
        return;
    }
    if (pos() != *pendingCorner_) {
        move(*pendingCorner_);
    }
    if (!FrameMargins().isNull()) {
        pendingCorner_.reset();
    }
}

void TForm::SetWidth(int width) {
    const QMargins frame = FrameMargins();
    SetClientWidth(width - frame.left() - frame.right());
}

void TForm::SetHeight(int height) {
    const QMargins frame = FrameMargins();
    SetClientHeight(height - frame.top() - frame.bottom());
}

void TForm::SetClientWidth(int width) {
    clientSize_.setWidth(width);
    ApplyClientSize();
}

void TForm::SetClientHeight(int height) {
    clientSize_.setHeight(height);
    ApplyClientSize();
}

// A window cannot be smaller than one pixel; the form still reports the size it was given.
void TForm::ApplyClientSize() {
    setFixedSize(clientSize_.expandedTo(QSize(1, 1)));
}

std::string TForm::Caption() const {
    return ToAnsi(windowTitle());
}

void TForm::SetCaption(const std::string& caption) {
    setWindowTitle(ToQString(caption));
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates states = windowState();
    if (states.testFlag(Qt::WindowMinimized)) {
        return TWindowState::wsMinimized;
    }
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen)) {
        return TWindowState::wsMaximized;
    }
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    switch (state) {
    case TWindowState::wsNormal:
        setWindowState(Qt::WindowNoState);
        break;
    case TWindowState::wsMinimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case TWindowState::wsMaximized:
        setWindowState(Qt::WindowMaximized);
        break;
    }
}

QObject* TForm::FindComponent(const std::string& name) const {
    const QString wanted = ToQString(name);
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const QObject* c) { return c->objectName() == wanted; });
    return found != components_.end() ? *found : nullptr;
}

void TForm::ChildAdded(QObject* child) {
    if (std::find(components_.begin(), components_.end(), child) == components_.end()) {
        components_.push_back(child);
    }
}

void TForm::ChildRemoved(QObject* child) {
    components_.erase(std::remove(components_.begin(), components_.end(), child),
                      components_.end());
}

bool TForm::PreviewKey(QKeyEvent& event) {
    uint16_t key = VirtualKeyOf(event.key(), event.modifiers());
    if (key == vkNone) {
        return false;
    }
    const TShiftState shift = ShiftStateOf(event.modifiers(), QGuiApplication::mouseButtons());
    // A failed handler uses the key up, as if the key had been handled.
    if (!RunWithErrorReport([&] { KeyPressed(key, shift); }) || key == vkNone) {
        event.accept();
        return true;
    }
    if (key == vkF4 && shift == TShift::ssAlt) {
        event.accept();
        close();
        return true;
    }
    return false;
}

// Child events keep the component list in creation order: Qt reorders QObject::children()
// when a control is raised or lowered. A deferred delete is a destruction like any other.
bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        ChildAdded(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::ChildRemoved:
        ChildRemoved(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::DeferredDelete:
        RunDestroying();
        break;
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        SettlePendingCorner();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Hints are shown only while the form shows hints; tooltip requests travel through the
// application, so one filter covers every control of the form.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && !showHint_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        RunWithErrorReport([this] { Shown(); });
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    // A failed close query keeps the form open.
    const bool answered = RunWithErrorReport([&] { CloseRequested(canClose); });
    event->setAccepted(answered && canClose);
}

// With key preview the application has already offered the key to the form.
void TForm::keyPressEvent(QKeyEvent* event) {
    if ((keyPreview_ && Application() != nullptr) || !PreviewKey(*event)) {
        QWidget::keyPressEvent(event);
    }
}

} // namespace kelvar
