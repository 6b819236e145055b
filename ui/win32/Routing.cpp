// From the controls' Win32 notifications to the layer's.

#include "ui/win32/Routing.h"

#include "ui/Wnd.h"

#include <commctrl.h>

namespace dravik::ui::win32 {

bool IsCheckBox(HWND control) {
    if (!IsClass(control, WC_BUTTONW)) {
        return false;
    }
    const LONG type = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

bool RouteCommand(CWnd& target, int id, int code, HWND control) {
    if (IsClass(control, WC_BUTTONW)) {
        if (code != BN_CLICKED) {
            return false;
        }
        if (IsCheckBox(control)) {
            // Check boxes are made three-state so the program can show
            // "indeterminate"; a click only ever checks or unchecks.
            const bool wasChecked = ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            ::SendMessageW(control, BM_SETCHECK, wasChecked ? BST_UNCHECKED : BST_CHECKED, 0);
        }
        target.SendNotify(id, kButtonClicked);
        return true;
    }
    if (IsClass(control, WC_EDITW)) {
        if (code != EN_CHANGE) {
            return false;
        }
        target.SendNotify(id, kEditChanged);
        return true;
    }
    if (IsClass(control, WC_LISTBOXW)) {
        if (code != LBN_SELCHANGE) {
            return false;
        }
        target.SendNotify(id, kListSelectionChanged);
        return true;
    }
    return false;
}

}  // namespace dravik::ui::win32
