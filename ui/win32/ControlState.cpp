// What data exchange reads and sets in a control, on Win32.

#include "ui/ControlState.h"

#include "ui/win32/Native.h"
#include "ui/win32/Routing.h"

#include <commctrl.h>

namespace dravik::ui::backend {

using win32::HwndOf;

std::string ControlText(WindowHandle control) {
    return win32::WindowText(HwndOf(control));
}

void SetControlText(WindowHandle control, std::string_view text) {
    if (const HWND window = HwndOf(control)) {
        ::SetWindowTextW(window, win32::Wide(text).c_str());
    }
}

void FocusControl(WindowHandle control, bool selectAllText) {
    const HWND window = HwndOf(control);
    if (!window || !::IsWindow(window)) {
        return;
    }
    // Through the dialog manager when there is one, so it knows where the
    // focus is when its window is activated again.
    const HWND root = ::GetAncestor(window, GA_ROOT);
    if (root && root != window && win32::IsClass(root, L"#32770")) {
        ::SendMessageW(root, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    } else {
        ::SetFocus(window);
    }
    if (selectAllText && win32::IsClass(window, WC_EDITW)) {
        ::SendMessageW(window, EM_SETSEL, 0, -1);
    }
}

int CheckState(WindowHandle control) {
    const HWND window = HwndOf(control);
    if (!win32::IsCheckBox(window)) {
        return -1;
    }
    const LRESULT state = ::SendMessageW(window, BM_GETCHECK, 0, 0);
    return state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
}

void SetCheckState(WindowHandle control, int state) {
    const HWND window = HwndOf(control);
    if (!win32::IsCheckBox(window)) {
        return;
    }
    const WPARAM check = state == 1 ? BST_CHECKED : state == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
    ::SendMessageW(window, BM_SETCHECK, check, 0);
}

void LimitText(WindowHandle control, int chars) {
    // EM_LIMITTEXT limits typing only: a longer text stays, and so does one
    // the program sets.
    const HWND window = HwndOf(control);
    if (win32::IsClass(window, WC_EDITW)) {
        ::SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(chars > 0 ? chars : 0), 0);
    }
}

}  // namespace dravik::ui::backend
