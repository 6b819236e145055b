// CWnd's window operations on Win32.

#include "ui/Wnd.h"

#include "ui/ResourceLoader.h"
#include "ui/WindowRef.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Native.h"

using dravik::ui::WindowHandle;
using dravik::ui::win32::HandleOf;
using dravik::ui::win32::HwndOf;
using dravik::ui::win32::Wide;

namespace {

// Holds the HWND, and reads as null once the window is destroyed (IsWindow
// fails).
class HwndRef : public dravik::ui::WindowRef {
public:
    WindowHandle Get() const override {
        return m_hwnd && ::IsWindow(m_hwnd) ? HandleOf(m_hwnd) : nullptr;
    }
    void Set(WindowHandle window) override { m_hwnd = HwndOf(window); }

private:
    HWND m_hwnd = nullptr;
};

}  // namespace

std::unique_ptr<dravik::ui::WindowRef> dravik::ui::backend::MakeWindowRef() {
    return std::make_unique<HwndRef>();
}

void dravik::ui::backend::DeleteWindow(WindowHandle window) {
    ::DestroyWindow(HwndOf(window));
}

void dravik::ui::backend::ShowCreatedWindow(WindowHandle window) {
    ::ShowWindow(HwndOf(window), SW_SHOW);
}

void CWnd::SetText(std::string_view text) {
    // Without a window the text is dropped, not kept for a window created later.
    if (const HWND window = HwndOf(GetSafeHwnd())) {
        ::SetWindowTextW(window, Wide(text).c_str());
    }
}

std::string CWnd::GetText() const {
    return dravik::ui::win32::WindowText(HwndOf(GetSafeHwnd()));
}

void CWnd::SetIcon(const dravik::ui::Icon& icon, bool bigIcon) {
    const HWND window = HwndOf(GetSafeHwnd());
    // Resource 0 counts as no icon and leaves the window's current one in place.
    if (!window || icon.resource == 0) {
        return;
    }
    dravik::ui::win32::ShowWindowIcon(window, icon.resource, bigIcon);
}

CMenu* CWnd::GetSystemMenu(bool revert) {
    const HWND window = HwndOf(GetSafeHwnd());
    // A child window gets null even if it has a system menu of its own.
    if (!window || (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        return nullptr;
    }
    // Reverting discards the window's modified menu, and Win32 returns no handle for it, so the
    // caller gets null too. An existing m_systemMenu stays usable, because CMenu looks up the
    // HMENU on each append.
    if (revert) {
        ::GetSystemMenu(window, TRUE);
        return nullptr;
    }
    // Created on first request and then reused; the window keeps ownership, so callers must not
    // delete the pointer.
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>(*this);
    }
    return m_systemMenu.get();
}

bool CMenu::AppendItem(unsigned flags, unsigned id, std::string_view text) {
    const HWND window = HwndOf(m_window.GetSafeHwnd());
    // FALSE yields this window's own copy of the menu, so added items don't show up in other
    // windows.
    const HMENU menu = window ? ::GetSystemMenu(window, FALSE) : nullptr;
    if (!menu) {
        return false;
    }
    // A separator ignores id and text.
    if (flags & dravik::ui::kMenuSeparator) {
        return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) != FALSE;
    }
    return ::AppendMenuW(menu, MF_STRING, id, Wide(text).c_str()) != FALSE;
}

LRESULT dravik::ui::win32::Send(const CWnd& control, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = HwndOf(control.GetSafeHwnd());
    // With no window the result is -1, the same value as LB_ERR and CB_ERR.
    return window ? ::SendMessageW(window, message, wParam, lParam) : -1;
}
