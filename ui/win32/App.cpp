// The application's ties to Win32: the main routine, the executable's name
// and the owner of new modal windows.

#include "ui/WinApp.h"
#include "ui/Wnd.h"
#include "ui/win32/DialogWindow.h"
#include "ui/win32/Native.h"
#include <ole2.h>

#include <string>

using dravik::ui::win32::HandleOf;
using dravik::ui::win32::HwndOf;

std::string AfxExecutableName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return dravik::ui::win32::Utf8(name);
}

dravik::ui::WindowHandle AfxModalOwner(CWnd* parent) {
    if (parent && parent->GetSafeHwnd()) {
        return HandleOf(::GetAncestor(HwndOf(parent->GetSafeHwnd()), GA_ROOT));
    }
    if (const HWND modal = dravik::ui::win32::ActiveModal()) {
        return HandleOf(modal);
    }
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

int AfxWinMain(int, char**) {
    // The folder browser's newer dialog needs OLE on this thread.
    const HRESULT ole = ::OleInitialize(nullptr);
    CWinApp* app = AfxGetApp();
    if (app && app->InitInstance()) {
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // Tab, Enter and Esc in a modeless dialog.
            const HWND active = ::GetActiveWindow();
            if (active && ::IsDialogMessageW(active, &msg)) {
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (SUCCEEDED(ole)) {
        ::OleUninitialize();
    }
    return app ? 0 : 1;
}
