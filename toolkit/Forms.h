#pragma once
// Top-level form: a fixed-size window with a single border and only the system menu and close
// box, outer geometry that includes the frame, components in creation order and the form's
// events as virtual hooks.

#include "toolkit/Keys.h"

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm;

// Runs the form's destroy event, then deletes it.
struct TFormDeleter {
    void operator()(TForm* form) const;
};

template <class Form> using TFormPtr = std::unique_ptr<Form, TFormDeleter>;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Constructs a form and then runs its create event, which a constructor cannot dispatch
    // to a derived class.
    template <class Form, class... Args> friend TFormPtr<Form> CreateForm(Args&&... args);

    // Outer geometry in screen pixels, frame and caption included; each is set on its own.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    // The inside of the frame. The user cannot resize the form; its size is set here.
    int ClientWidth() const { return clientSize_.width(); }
    int ClientHeight() const { return clientSize_.height(); }
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    // Whether the form's controls show their hints (tooltips). Off until switched on.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }

    // With key preview the form sees every key before the focused control does. Needs the
    // program's TApplication, which offers each key to the form first.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    // The objects the form owns (its QObject children), in creation order.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    QObject* Component(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    QObject* FindComponent(const std::string& name) const;

    // Runs the key-down event for a key on its way to this form or any of its controls; true
    // when the key was used up and must go no further.
    bool PreviewKey(QKeyEvent& event);

protected:
    virtual void Created() {}
    // Each time the form is shown (not when it is restored from minimized).
    virtual void Shown() {}
    // Every request to close the form; clearing canClose keeps it open.
    virtual void CloseRequested(bool& canClose) { (void)canClose; }
    // Before the form is deleted, while all of its components still exist.
    virtual void Destroying() {}
    // key is the virtual-key code; setting it to vkNone uses the key up. After the event,
    // Alt+F4 closes the form, as the platform does when the key reaches the program.
    virtual void KeyPressed(uint16_t& key, TShiftState shift) {
        (void)key;
        (void)shift;
    }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend struct TFormDeleter;

    void RunCreated();
    void RunDestroying();
    void ChildAdded(QObject* child);
    void ChildRemoved(QObject* child);
    QMargins FrameMargins() const;
    void MoveFrameTo(QPoint corner);
    void SettlePendingCorner();
    void ApplyClientSize();

    std::vector<QObject*> components_;
    std::optional<QPoint> pendingCorner_;
    QSize clientSize_;
    bool showHint_ = false;
    bool keyPreview_ = false;
    bool destroyingRun_ = false;
};

template <class Form, class... Args> TFormPtr<Form> CreateForm(Args&&... args) {
    TFormPtr<Form> form(new Form(std::forward<Args>(args)...));
    static_cast<TForm*>(form.get())->RunCreated();
    return form;
}

} // namespace kelvar
