#pragma once

#include "ui/Types.h"

#include <memory>

// What CWnd and the dialog classes (ui/Wnd.cpp, ui/Dialog.cpp,
// ui/PropertySheet.cpp) ask of the backend to hold, own, show and destroy
// a window.
namespace dravik::ui {

// The backend's reference to a window: it reads as no window once the
// toolkit has destroyed the window (with its parent, say).
class WindowRef {
public:
    virtual ~WindowRef() = default;
    virtual WindowHandle Get() const = 0;
    virtual void Set(WindowHandle window) = 0;
};

namespace backend {

std::unique_ptr<WindowRef> MakeWindowRef();
// Destroys a window the layer made, with everything in it.
void DeleteWindow(WindowHandle window);
// The last step of Create for a dialog or sheet: Win32 shows the window
// there; Qt leaves that to the modal loop or to the caller.
void ShowCreatedWindow(WindowHandle window);

}  // namespace backend
}  // namespace dravik::ui
