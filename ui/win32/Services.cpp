// The platform's message box and folder browser on Win32.

#include "ui/Services.h"

#include "ui/win32/Native.h"

#include <shlobj.h>

namespace dravik::ui {

namespace {

using win32::HwndOf;
using win32::Wide;

// Shows a warning with a single OK button and lets the user pick a folder, both through Windows'
// own dialogs. Browse converts the texts to UTF-16, gets a starting folder from ExistingFolder and
// passes it through the dialog's lParam to OnBrowserEvent, which selects it. The chosen path goes
// back as UTF-8. Neither class keeps state, and the functions at the end make a new object on each
// call.
class WarningBox final : public IMessageBox {
public:
    void Show(WindowHandle owner, const std::string& caption, const std::string& text) override {
        ::MessageBoxW(HwndOf(owner), Wide(text).c_str(), Wide(caption).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
    }
};

// `start`, or the nearest folder above it that exists; empty when none does.
std::wstring ExistingFolder(std::wstring folder) {
    // The shell names a folder without a trailing separator (a drive root aside).
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) {
        folder.pop_back();
    }
    while (!folder.empty()) {
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return folder;
        }
        // Cuts the last component and tries again: with D:\a\b\c, where only D:\a exists, the loop
        // tests D:\a\b\c, then D:\a\b, then returns D:\a.
        const std::size_t slash = folder.find_last_of(L"\\/");
        if (slash == std::wstring::npos) {
            return {};
        }
        folder.resize(slash);
    }
    return folder;
}

// Opens the browser at the folder in lpData once it is ready.
int CALLBACK OnBrowserEvent(HWND window, UINT message, LPARAM, LPARAM data) {
    // The data is zero when no folder was found, and the shell's default selection then stays.
    if (message == BFFM_INITIALIZED && data) {
        ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
    }
    return 0;
}

class FolderBrowser final : public IFolderBrowser {
public:
    std::optional<std::string> Browse(WindowHandle owner, const std::string& prompt,
                                      const std::string& start) override {
        const std::wstring title = Wide(prompt);
        const std::wstring folder = ExistingFolder(Wide(start));
        BROWSEINFOW info{};
        info.hwndOwner = HwndOf(owner);
        info.lpszTitle = title.c_str();
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        info.lpfn = OnBrowserEvent;
        // The dialog gets a bare pointer, so the string must live until SHBrowseForFolderW
        // returns.
        info.lParam = folder.empty() ? 0 : reinterpret_cast<LPARAM>(folder.c_str());
        PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&info);
        if (!chosen) {
            return std::nullopt;
        }
        std::wstring path(MAX_PATH, L'\0');
        const bool named = ::SHGetPathFromIDListW(chosen, path.data()) != FALSE;
        ::CoTaskMemFree(chosen);
        if (!named) {
            return std::nullopt;
        }
        // The buffer is MAX_PATH long, so the result is cut at its terminator; otherwise the
        // trailing nulls would be converted too.
        path.resize(path.find(L'\0'));
        return win32::Utf8(path);
    }
};

}  // namespace

std::shared_ptr<IMessageBox> PlatformMessageBox() {
    return std::make_shared<WarningBox>();
}

std::shared_ptr<IFolderBrowser> PlatformFolderBrowser() {
    return std::make_shared<FolderBrowser>();
}

}  // namespace dravik::ui
