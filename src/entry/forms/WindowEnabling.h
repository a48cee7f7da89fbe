#pragma once
// The enabling seam of the window registry for the windows that have one loaded instance.

#include <QWidget>

namespace jqv {

// Disables the loaded window while a window that works for it is open, and enables it again and
// gives it the focus; nothing when the window is not loaded.
template <typename Window>
void SetWindowEnabled(bool enabled) {
    Window* window = Window::Loaded();
    if (window == nullptr) return;
    window->setEnabled(enabled);
    if (!enabled) return;
    window->activateWindow();
    window->setFocus(Qt::OtherFocusReason);
}

}  // namespace jqv
