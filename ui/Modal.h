#pragma once

#include "ui/Types.h"

// Showing a dialog or a property sheet modally, written once for both; the
// backend runs the modal loop.
namespace dravik::ui {

namespace backend {

// Shows `window` modally and runs until EndDialog ends it; returns the result
// EndDialog gave (kIdCancel when the window went away without one). The
// window stays, hidden.
int RunModal(WindowHandle window);
// The window `window` belongs to, which takes the activation back once
// `window` is gone.
WindowHandle OwnerOf(WindowHandle window);
// Hands the activation back to `owner` after a modal window of its is gone,
// where the platform does not do it by itself.
void ReturnActivation(WindowHandle owner);

}  // namespace backend

// DoModal of CDialog and CPropertySheet: makes the window, runs it modally
// and destroys it before returning EndDialog's result; -1 when the window
// cannot be made.
template <class Window>
int ShowModal(Window& window) {
    if (!window.Create()) {
        return -1;
    }
    const WindowHandle owner = backend::OwnerOf(window.GetSafeHwnd());
    const int result = backend::RunModal(window.GetSafeHwnd());
    window.DestroyWindow();
    backend::ReturnActivation(owner);
    return result;
}

}  // namespace dravik::ui
