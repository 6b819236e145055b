// CDialog's window on Win32.

#include "ui/Dialog.h"

#include "ui/DialogTemplate.h"
#include "ui/WinApp.h"
#include "ui/win32/DialogWindow.h"
#include "ui/win32/Native.h"

using dravik::ui::win32::HandleOf;
using dravik::ui::win32::HwndOf;

bool CDialog::BuildWindow(dravik::ui::WindowHandle handle) {
    const dravik::ui::DialogTemplate* dialog = GetTemplate();
    if (!dialog) {
        return false;
    }
    // The empty template gave the window its size and font already.
    dravik::ui::BuildControls(*this, handle, *dialog);
    return true;
}

bool CDialog::MakeWindow(const dravik::ui::DialogTemplate& dialog) {
    auto host = std::make_unique<dravik::ui::win32::DialogHost>();
    host->target = this;
    host->initialize = [this](HWND window) { InitWindow(HandleOf(window)); };
    // Enter and Esc without a button of that id, and the close box.
    host->command = [this](int id, int, HWND control) {
        if (control) {
            return false;
        }
        if (id == dravik::ui::kIdOk) {
            OnOK();
            return true;
        }
        if (id == dravik::ui::kIdCancel) {
            OnCancel();
            return true;
        }
        return false;
    };
    host->close = [this] { OnCancel(); };
    const HWND window = dravik::ui::win32::MakeDialog(
        dravik::ui::win32::TopLevelFrame(dialog.caption ? dialog.caption : "", &dialog),
        HwndOf(AfxModalOwner(m_pParentWnd)), std::move(host));
    return window != nullptr;
}

void CDialog::EndDialog(int result) {
    dravik::ui::win32::EndModal(HwndOf(GetSafeHwnd()), result);
}

void CDialog::FocusFirstTabStop() {
    const HWND window = HwndOf(GetSafeHwnd());
    const HWND first = window ? ::GetNextDlgTabItem(window, nullptr, FALSE) : nullptr;
    if (!first) {
        return;
    }
    // Through the dialog manager, which also selects an edit's text.
    ::SendMessageW(::GetAncestor(window, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first),
                   TRUE);
}
