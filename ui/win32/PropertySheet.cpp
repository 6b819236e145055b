// The property sheet's window on Win32: a dialog with a tab control, one
// page area per tab, and OK, Cancel, Apply (and Help) under them. The
// protocol itself (ui/PropertySheet.cpp) decides what the tabs and buttons
// do; the tab control only asks.

#include "ui/PropertySheet.h"

#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "ui/SheetLayout.h"
#include "ui/WinApp.h"
#include "ui/win32/DialogWindow.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Native.h"

#include <algorithm>
#include <commctrl.h>
#include <span>
#include <uxtheme.h>
#include <vector>

using namespace dravik::ui;
using dravik::ui::win32::HandleOf;
using dravik::ui::win32::HwndOf;

bool CPropertyPage::CreatePageWindow(WindowHandle container) {
    DestroyPageWindow();
    const DialogTemplate* page = GetTemplate();
    if (!page) {
        return false;
    }
    auto host = std::make_unique<win32::DialogHost>();
    host->target = this;
    host->initialize = [this](HWND window) {
        SetOwnedWindow(HandleOf(window));
        BuildWindow(HandleOf(window));
        m_firstSetActive = true;
        OnInitDialog();
    };
    const HWND window =
        win32::MakeDialog(win32::ChildFrame(page), HwndOf(container), std::move(host));
    if (!window) {
        return false;
    }
    // With visual styles, the page's background is the tab's own.
    ::EnableThemeDialogTexture(window, ETDT_ENABLETAB);
    ::ShowWindow(window, SW_SHOW);
    return true;
}

class CPropertySheet::Window {
public:
    explicit Window(CPropertySheet& sheet) : m_sheet(sheet) {}

    // Create's steps, in pixels of the sheet's dialog font: the tabs with
    // their page areas, then the buttons; then the window takes its size.
    void Build(HWND window);
    bool OnTabNotify(const NMHDR& header);
    bool OnKey(const MSG& msg);

    HWND hwnd = nullptr;
    HWND tabs = nullptr;
    HWND apply = nullptr;
    HWND help = nullptr;
    // Where the focus was when a click (or Alt+A, which clicks) gave Apply
    // the focus; null when the focus came to Apply by the keyboard.
    HWND focusBeforeApply = nullptr;

private:
    static LRESULT CALLBACK ApplyProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR window);
    RECT MakeTabs(bool& anyHelp);
    int MakeButtons(const RECT& tabRect, bool withHelp);
    RECT Units(int x, int y, int cx, int cy) const;
    HWND Child(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
               int id) const;

    CPropertySheet& m_sheet;
};

RECT CPropertySheet::Window::Units(int x, int y, int cx, int cy) const {
    RECT rect{x, y, x + cx, y + cy};
    ::MapDialogRect(hwnd, &rect);
    return rect;
}

HWND CPropertySheet::Window::Child(const wchar_t* className, const wchar_t* text, DWORD style,
                                   const RECT& rect, int id) const {
    const HWND child = ::CreateWindowExW(
        0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, hwnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(child, WM_SETFONT, ::SendMessageW(hwnd, WM_GETFONT, 0, 0), FALSE);
    return child;
}

void CPropertySheet::Window::Build(HWND window) {
    hwnd = window;
    bool anyHelp = false;
    const RECT tabRect = MakeTabs(anyHelp);
    const int bottom = MakeButtons(tabRect, anyHelp);
    // The dialog manager's Tab goes by the windows' order: the page areas
    // (above the tab control, which would paint over them otherwise), the
    // buttons, then the tab control, as on a native sheet.
    ::SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const RECT margin = Units(0, 0, kSheetMargin, kSheetMargin);
    RECT frame{0, 0, tabRect.right + margin.right, bottom + margin.bottom};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE)));
    ::SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    win32::CenterWindow(hwnd);
}

// The tab control at the window's margin, its display area as large as the
// largest page, and a page area on it for each page; returns the tab
// control's rectangle.
RECT CPropertySheet::Window::MakeTabs(bool& anyHelp) {
    SIZE area{0, 0};
    for (CPropertyPage* page : m_sheet.m_pages) {
        if (const DialogTemplate* t = page->GetTemplate()) {
            const RECT size = Units(0, 0, t->cx, t->cy);
            area.cx = std::max(area.cx, size.right);
            area.cy = std::max(area.cy, size.bottom);
        }
        anyHelp = anyHelp || (page->m_psp.dwFlags & kPageHasHelp);
    }
    const RECT margin = Units(0, 0, kSheetMargin, kSheetMargin);
    tabs = Child(WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, RECT{0, 0, 10, 10}, 0x3020);
    win32::PadTabs(tabs, win32::DpiOf(hwnd));
    int index = 0;
    for (CPropertyPage* page : m_sheet.m_pages) {
        std::wstring caption = win32::Wide(page->GetCaption());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                       reinterpret_cast<LPARAM>(&item));
    }
    // The tab control as large as a display area of the pages' size needs.
    RECT outer{0, 0, area.cx, area.cy};
    ::SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&outer));
    const RECT tabRect{margin.right, margin.bottom, margin.right + outer.right - outer.left,
                       margin.bottom + outer.bottom - outer.top};
    ::MoveWindow(tabs, tabRect.left, tabRect.top, tabRect.right - tabRect.left,
                 tabRect.bottom - tabRect.top, FALSE);
    RECT display = tabRect;
    ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));

    const DialogTemplate* first = m_sheet.m_pages.front()->GetTemplate();
    for (std::size_t i = 0; i < m_sheet.m_pages.size(); ++i) {
        auto host = std::make_unique<win32::DialogHost>();
        const HWND container = win32::MakeDialog(win32::ChildFrame(first), hwnd, std::move(host));
        ::EnableThemeDialogTexture(container, ETDT_ENABLETAB);
        // Above the tab control, which would otherwise paint over it.
        ::SetWindowPos(container, HWND_TOP, display.left, display.top, area.cx, area.cy,
                       SWP_NOACTIVATE);
        m_sheet.m_pageAreas.push_back(HandleOf(container));
    }
    return tabRect;
}

// OK, Cancel, Apply (disabled until a page is changed) and Help when asked
// for, right-aligned under the tabs; returns their bottom edge.
int CPropertySheet::Window::MakeButtons(const RECT& tabRect, bool withHelp) {
    const std::span<const SheetButton> buttons = SheetButtons(withHelp);
    const RECT size = Units(0, 0, kSheetButtonWidth, kSheetButtonHeight);
    const RECT gap = Units(0, 0, kSheetButtonGap, kSheetMargin);
    const int count = static_cast<int>(buttons.size());
    const int top = tabRect.bottom + gap.bottom;
    int x = FirstSheetButtonLeft(tabRect.right, count, size.right, gap.right);
    for (const SheetButton& entry : buttons) {
        const DWORD style = WS_TABSTOP | (entry.id == kIdOk ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        const HWND button = Child(WC_BUTTONW, win32::Wide(entry.text).c_str(), style,
                                  RECT{x, top, x + size.right, top + size.bottom}, entry.id);
        x += size.right + gap.right;
        auto handle = std::make_unique<CButton>();
        handle->Attach(HandleOf(button));
        m_sheet.RegisterControl(entry.id, std::move(handle));
        if (entry.id == kIdApplyNow) {
            apply = button;
            ::SetWindowSubclass(button, ApplyProc, 1, reinterpret_cast<DWORD_PTR>(this));
            ::EnableWindow(button, FALSE);
        } else if (entry.id == kIdHelp) {
            help = button;
        }
    }
    return top + size.bottom;
}

// The button takes the focus as the mouse goes down on it (BM_CLICK, which
// Alt+A sends, does the same); a key pressed there, or the focus leaving,
// makes Apply itself the control that had the focus.
LRESULT CALLBACK CPropertySheet::Window::ApplyProc(HWND button, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR, DWORD_PTR window) {
    HWND& before = reinterpret_cast<Window*>(window)->focusBeforeApply;
    switch (message) {
        case WM_LBUTTONDOWN:
            if (const HWND focus = ::GetFocus(); focus != button) {
                before = focus;
            }
            break;
        case WM_KEYDOWN:
        case WM_KILLFOCUS:
            before = nullptr;
            break;
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(button, ApplyProc, 1);
            break;
        default:
            break;
    }
    return ::DefSubclassProc(button, message, wParam, lParam);
}

// A click on a tab has already moved the tab control: it goes back to the
// current page, and the sheet decides whether the page may be left.
bool CPropertySheet::Window::OnTabNotify(const NMHDR& header) {
    if (header.hwndFrom != tabs) {
        return false;
    }
    // Home and End go to the first and the last page, as Left and Right
    // (which the tab control handles) go to the one beside.
    if (header.code == static_cast<UINT>(TCN_KEYDOWN)) {
        const WORD key = reinterpret_cast<const NMTCKEYDOWN&>(header).wVKey;
        if (key == VK_HOME || key == VK_END) {
            m_sheet.SetActivePage(key == VK_HOME ? 0 : m_sheet.GetPageCount() - 1);
        }
        return true;
    }
    if (header.code != static_cast<UINT>(TCN_SELCHANGE)) {
        return false;
    }
    const auto index = static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    if (index != m_sheet.m_active) {
        ::SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(m_sheet.m_active), 0);
        m_sheet.SetActivePage(index);
    }
    return true;
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, with Shift or PageUp to
// the one before, wherever the focus is in the sheet.
bool CPropertySheet::Window::OnKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || ::GetKeyState(VK_CONTROL) >= 0 ||
        (msg.hwnd != hwnd && !::IsChild(hwnd, msg.hwnd))) {
        return false;
    }
    if (msg.wParam != VK_TAB && msg.wParam != VK_NEXT && msg.wParam != VK_PRIOR) {
        return false;
    }
    const PageKey key = msg.wParam == VK_TAB    ? PageKey::Tab
                        : msg.wParam == VK_NEXT ? PageKey::PageDown
                                                : PageKey::PageUp;
    return m_sheet.StepPage(PageStep(key, ::GetKeyState(VK_SHIFT) < 0));
}

bool CPropertySheet::MakeWindow(CWnd* owner) {
    auto* window = new Window(*this);
    auto host = std::make_unique<win32::DialogHost>();
    host->target = this;
    host->initialize = [this, window](HWND hwnd) {
        SetOwnedWindow(HandleOf(hwnd));
        m_window = window;
        window->Build(hwnd);
    };
    // The buttons, and Enter and Esc, go to the protocol.
    host->command = [this](int id, int code, HWND) {
        if (code != BN_CLICKED) {
            return false;
        }
        const int press = SheetPressFor(id);
        if (press != 0) {
            PressButton(press);
        }
        return press != 0;
    };
    host->close = [this] { PressButton(kSheetCancel); };
    host->notify = [window](const NMHDR& header) { return window->OnTabNotify(header); };
    host->preTranslate = [window](const MSG& msg) { return window->OnKey(msg); };
    host->destroyed = [this, window] {
        if (m_window == window) {
            m_window = nullptr;
        }
        delete window;
    };
    const DialogTemplate* first = m_pages.front()->GetTemplate();
    const HWND hwnd = win32::MakeDialog(win32::TopLevelFrame(m_caption, first),
                                        HwndOf(AfxModalOwner(owner)), std::move(host));
    return hwnd != nullptr;
}

void CPropertySheet::ShowTab(int index, bool help) {
    ::SendMessageW(m_window->tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // A hidden window keeps the focus (and the keys) unless it is moved.
    const HWND focus = ::GetFocus();
    bool focusHidden = false;
    for (std::size_t i = 0; i < m_pageAreas.size(); ++i) {
        const HWND area = HwndOf(m_pageAreas[i]);
        const bool shown = static_cast<int>(i) == index;
        focusHidden = focusHidden || (!shown && focus && ::IsChild(area, focus));
        ::ShowWindow(area, shown ? SW_SHOW : SW_HIDE);
    }
    if (CPropertyPage* page = GetPage(index); page && focusHidden) {
        page->FocusFirstTabStop();
    }
    if (m_window->help) {
        ::EnableWindow(m_window->help, help);
    }
}

void CPropertySheet::SetApplyEnabled(bool enabled) {
    const HWND apply = m_window->apply;
    if (!apply) {
        return;
    }
    // A pressed Apply that turns off would hold the keys in a disabled
    // button: the focus goes on to the next control first.
    if (!enabled && ::GetFocus() == apply) {
        ::SendMessageW(m_window->hwnd, WM_NEXTDLGCTL, 0, FALSE);
    }
    ::EnableWindow(apply, enabled);
}

WindowHandle CPropertySheet::FocusBeforeApply() const {
    HWND focus = ::GetFocus();
    if (focus && focus == m_window->apply) {
        focus = m_window->focusBeforeApply;
    }
    return focus && ::IsChild(m_window->hwnd, focus) ? HandleOf(focus) : nullptr;
}

void CPropertySheet::EndDialog(int result) {
    if (m_window) {
        win32::EndModal(m_window->hwnd, result);
    }
}
