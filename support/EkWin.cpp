/*
 * Routes message boxes through a handler and title source kept in function-local statics.
 * SetMessageBoxHandler replaces both, and MessageBoxText falls back to the application title when
 * its title is empty. Without a handler it returns 0, so ConfirmBox gives false.
 */
#include "support/EkWin.h"

#include <utility>

namespace kelvar {
namespace {

// Style flags handed to the handler unchanged.
constexpr int32_t kOkCancelQuestion = 1 + 32;
constexpr int kOkPressed = 1;
constexpr int kNoButton = 0;

TMessageBoxHandler& Handler() {
    static TMessageBoxHandler handler;
    return handler;
}

TTitleSource& TitleSource() {
    static TTitleSource source;
    return source;
}

} // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler, TTitleSource applicationTitle) {
    Handler() = std::move(handler);
    TitleSource() = std::move(applicationTitle);
}

int MessageBoxText(const std::string& title, const std::string& text, int32_t flags) {
    if (!Handler()) {
        return kNoButton;
    }
    // The title source is only called when it is set and the given title is empty.
    const std::string caption = title.empty() && TitleSource() ? TitleSource()() : title;
    return Handler()(caption, text, flags);
}

bool ConfirmBox(const std::string& title, const std::string& text) {
    return MessageBoxText(title, text, kOkCancelQuestion) == kOkPressed;
}

} // namespace kelvar
