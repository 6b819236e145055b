// CWnd's window operations on Win32.

#include "ui/Wnd.h"

#include "ui/ResourceLoader.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Native.h"

using dravik::ui::WindowHandle;
using dravik::ui::win32::HandleOf;
using dravik::ui::win32::HwndOf;
using dravik::ui::win32::Wide;

CWnd::CWnd() : m_ref(std::make_unique<dravik::ui::WindowRef>()) {}

CWnd::~CWnd() {
    DestroyOwnedWindow();
}

WindowHandle CWnd::GetSafeHwnd() const {
    return HandleOf(m_ref->Get());
}

void CWnd::SetText(std::string_view text) {
    if (const HWND window = m_ref->Get()) {
        ::SetWindowTextW(window, Wide(text).c_str());
    }
}

std::string CWnd::GetText() const {
    return dravik::ui::win32::WindowText(m_ref->Get());
}

void CWnd::SetIcon(const dravik::ui::Icon& icon, bool bigIcon) {
    const HWND window = m_ref->Get();
    if (!window || icon.resource == 0) {
        return;
    }
    dravik::ui::win32::ShowWindowIcon(window, icon.resource, bigIcon);
}

CMenu* CWnd::GetSystemMenu(bool revert) {
    const HWND window = m_ref->Get();
    if (!window || (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        return nullptr;
    }
    if (revert) {
        ::GetSystemMenu(window, TRUE);
        return nullptr;
    }
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>(*this);
    }
    return m_systemMenu.get();
}

bool CMenu::AppendItem(unsigned flags, unsigned id, std::string_view text) {
    const HWND window = m_window.m_ref->Get();
    const HMENU menu = window ? ::GetSystemMenu(window, FALSE) : nullptr;
    if (!menu) {
        return false;
    }
    if (flags & dravik::ui::kMenuSeparator) {
        return ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) != FALSE;
    }
    return ::AppendMenuW(menu, MF_STRING, id, Wide(text).c_str()) != FALSE;
}

void CWnd::Attach(WindowHandle window) {
    if (GetSafeHwnd() != window) {
        DestroyOwnedWindow();
    }
    m_ref->hwnd = HwndOf(window);
}

void CWnd::SetOwnedWindow(WindowHandle window) {
    DestroyOwnedWindow();
    m_ref->hwnd = HwndOf(window);
    m_ownsWindow = true;
}

void CWnd::DestroyOwnedWindow() {
    const HWND window = m_ref->Get();
    const bool owned = m_ownsWindow;
    // Forgotten first: what the window sends while it goes reaches no one.
    m_ref->hwnd = nullptr;
    m_ownsWindow = false;
    if (owned && window) {
        ::DestroyWindow(window);
    }
    DropControls();
}
