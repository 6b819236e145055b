// Modal windows on Win32: the layer's modal loop is the dialog windows'
// own (ui/win32/DialogWindow.cpp).

#include "ui/Modal.h"

#include "ui/win32/DialogWindow.h"
#include "ui/win32/Native.h"

namespace dravik::ui::backend {

int RunModal(WindowHandle window) {
    return win32::RunModal(win32::HwndOf(window));
}

WindowHandle OwnerOf(WindowHandle window) {
    const HWND hwnd = win32::HwndOf(window);
    return hwnd ? win32::HandleOf(::GetWindow(hwnd, GW_OWNER)) : nullptr;
}

// win32::RunModal has given the activation back already, while the window
// was still there to hand it on.
void ReturnActivation(WindowHandle) {}

}  // namespace dravik::ui::backend
