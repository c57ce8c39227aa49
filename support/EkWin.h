#pragma once
// Message boxes for code that knows no window toolkit. The toolkit's application object
// installs the handler that shows them; without one no box appears and no button counts as
// pressed.

#include <cstdint>
#include <functional>
#include <string>

namespace kelvar {

// Shows a modal box with the caption, the text and the window system's style flags, and
// returns the code of the button pressed.
using TMessageBoxHandler =
    std::function<int(const std::string& caption, const std::string& text, int32_t flags)>;
using TTitleSource = std::function<std::string()>;

// Empty functions remove the handler and the title.
void SetMessageBoxHandler(TMessageBoxHandler handler, TTitleSource applicationTitle);

// An empty title shows the application title instead.
int MessageBoxText(const std::string& title, const std::string& text, int32_t flags);
// OK and Cancel with a question mark; true on OK.
bool ConfirmBox(const std::string& title, const std::string& text);

} // namespace kelvar
