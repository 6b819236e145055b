// The dialog windows the whole backend is made of, their window
// procedure and the modal loop.

#include "ui/win32/DialogWindow.h"

#include "ui/DialogTemplate.h"
#include "ui/Modal.h"
#include "ui/Wnd.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Routing.h"
#include "ui/win32/UpDown.h"

#include <commctrl.h>
#include <string_view>
#include <vector>

namespace dravik::ui::win32 {

namespace {

std::vector<HWND> g_modal;  // the windows RunModal runs, innermost last

// The face Windows maps to its own dialog font, shown at the template's size.
constexpr std::wstring_view kDialogFace = L"MS Shell Dlg";

// An extended dialog template without controls: the controls are made
// afterwards, from the layer's own template.
std::vector<WORD> EmptyTemplate(const Frame& frame) {
    std::vector<WORD> data;
    const auto dword = [&data](DWORD value) {
        data.push_back(LOWORD(value));
        data.push_back(HIWORD(value));
    };
    const auto text = [&data](std::wstring_view value) {
        data.insert(data.end(), value.begin(), value.end());
        data.push_back(0);
    };
    data.push_back(1);       // version
    data.push_back(0xFFFF);  // extended template
    dword(0);                // help id
    dword(frame.exStyle);
    dword(frame.style | DS_SETFONT);
    data.push_back(0);  // no controls
    data.push_back(0);  // x
    data.push_back(0);  // y
    data.push_back(static_cast<WORD>(frame.cx));
    data.push_back(static_cast<WORD>(frame.cy));
    data.push_back(0);  // no menu
    data.push_back(0);  // the dialog class
    text(frame.caption);
    data.push_back(static_cast<WORD>(frame.points));
    data.push_back(FW_NORMAL);
    data.push_back(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, character set
    text(kDialogFace);
    return data;
}

INT_PTR OnNotify(HWND window, DialogHost& host, const NMHDR& header) {
    if (header.code == static_cast<UINT>(NM_DBLCLK) && host.target &&
        IsClass(header.hwndFrom, WC_LISTVIEWW)) {
        const std::intptr_t result =
            host.target->SendNotify(static_cast<int>(header.idFrom), kDoubleClicked);
        ::SetWindowLongPtrW(window, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
        return TRUE;
    }
    if (header.code == static_cast<UINT>(UDN_DELTAPOS) &&
        StepUpDown(reinterpret_cast<const NMUPDOWN&>(header))) {
        ::SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);  // the control's own step is off
        return TRUE;
    }
    return host.notify && host.notify(header) ? TRUE : FALSE;
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* host = reinterpret_cast<DialogHost*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        if (host && host->initialize) {
            host->initialize(window);
        }
        return FALSE;  // initialize has set the focus
    }
    DialogHost* host = HostOf(window);
    if (!host) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            const HWND control = reinterpret_cast<HWND>(lParam);
            if (host->command && host->command(id, code, control)) {
                return TRUE;
            }
            return host->target && control && RouteCommand(*host->target, id, code, control);
        }
        case WM_NOTIFY:
            return OnNotify(window, *host, *reinterpret_cast<const NMHDR*>(lParam));
        case WM_DPICHANGED:
            // Moved to a monitor of another scale (a top-level window only).
            Rescale(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return TRUE;
        case WM_CLOSE:
            if (host->close) {
                host->close();
            }
            return TRUE;
        case WM_SYSCOMMAND:
            // Windows' own commands start at 0xF000; the items the program
            // appended have smaller ids.
            if ((wParam & 0xFFF0) < 0xF000 && host->target) {
                host->target->OnSysCommand(static_cast<unsigned>(wParam & 0xFFF0),
                                           static_cast<std::intptr_t>(lParam));
                return TRUE;
            }
            return FALSE;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(window, DWLP_USER, 0);
            if (host->destroyed) {
                host->destroyed();
            }
            delete host;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

Frame TopLevelFrame(std::string_view caption, const DialogTemplate* dialog) {
    Frame frame;
    frame.caption = Wide(caption);
    frame.cx = dialog ? dialog->cx : 0;
    frame.cy = dialog ? dialog->cy : 0;
    frame.points = dialog ? dialog->fontPoints : 8;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    frame.exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
    return frame;
}

Frame ChildFrame(const DialogTemplate* dialog) {
    Frame frame = TopLevelFrame({}, dialog);
    frame.style = WS_CHILD | DS_CONTROL;
    frame.exStyle = WS_EX_CONTROLPARENT;
    return frame;
}

HWND MakeDialog(const Frame& frame, HWND parent, std::unique_ptr<DialogHost> host) {
    // The common controls' classes, once, before the first window needs
    // them (also when no AfxWinMain ran, as in tests).
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                         ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS;
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    static_cast<void>(registered);
    const std::vector<WORD> data = EmptyTemplate(frame);
    DialogHost* raw = host.release();
    // Windows would rescale the dialog's font and controls on a change of
    // DPI, but not what the program sized itself: Rescale does it all.
    const auto initialize = std::move(raw->initialize);
    raw->initialize = [initialize](HWND window) {
        LeaveScalingToUs(window);
        if (initialize) {
            initialize(window);
        }
    };
    const HWND window = ::CreateDialogIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), parent,
        DialogProc, reinterpret_cast<LPARAM>(raw));
    if (!window) {
        // No WM_INITDIALOG: the window never took the host.
        if (raw->destroyed) {
            raw->destroyed();
        }
        delete raw;
    }
    return window;
}

DialogHost* HostOf(HWND window) {
    return window && ::IsWindow(window)
               ? reinterpret_cast<DialogHost*>(::GetWindowLongPtrW(window, DWLP_USER))
               : nullptr;
}

int RunModal(HWND window) {
    DialogHost* host = HostOf(window);
    if (!host) {
        return kIdCancel;
    }
    host->modal = true;
    const HWND owner = ::GetWindow(window, GW_OWNER);
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    ::ShowWindow(window, SW_SHOW);
    if (disableOwner) {
        ::EnableWindow(owner, FALSE);
        host->disabledOwner = owner;
    }
    g_modal.push_back(window);
    int result = kIdCancel;
    MSG msg;
    while ((host = HostOf(window)) != nullptr && !host->ended) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                // Hand the quit request on to the loop outside.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            }
            break;
        }
        if (host->preTranslate && host->preTranslate(msg)) {
            continue;
        }
        if (!::IsDialogMessageW(window, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if ((host = HostOf(window)) != nullptr && host->ended) {
        result = host->result;
    }
    g_modal.pop_back();
    // The owner takes the activation back before the dialog goes away.
    if (disableOwner) {
        ::EnableWindow(owner, TRUE);
    }
    if (owner && ::IsWindow(window) && ::GetActiveWindow() == window) {
        ::SetActiveWindow(owner);
    }
    return result;
}

void EndModal(HWND window, int result) {
    DialogHost* host = HostOf(window);
    if (!host) {
        return;
    }
    host->ended = true;
    host->result = result;
    if (host->modal) {
        // Hidden at once, as EndDialog does; the owner is enabled first, so
        // the activation goes back to it and not to another program.
        if (host->disabledOwner) {
            ::EnableWindow(host->disabledOwner, TRUE);
        }
        ::ShowWindow(window, SW_HIDE);
        ::PostMessageW(window, WM_NULL, 0, 0);  // wakes the modal loop
    } else {
        ::ShowWindow(window, SW_HIDE);
    }
}

HWND ActiveModal() {
    return g_modal.empty() ? nullptr : g_modal.back();
}

void CenterWindow(HWND window) {
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const HWND owner = ::GetWindow(window, GW_OWNER);
    RECT area{};
    if (owner && ::IsWindowVisible(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
        area = monitor.rcWork;
    }
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    ::SetWindowPos(window, nullptr, x > 0 ? x : 0, y > 0 ? y : 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace dravik::ui::win32
