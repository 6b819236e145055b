// Digits-only edits: the paste half of the rule (ES_NUMBER does the typing).

#include "ui/win32/Edit.h"

#include <commctrl.h>
#include <string_view>

namespace dravik::ui::win32 {

namespace {

// Checks the clipboard when a paste reaches a subclassed edit, and swallows the message with a
// beep unless the text is all digits. RefuseNonDigitPaste installs DigitsOnly, which asks
// ClipboardHoldsDigitsOnly and hands what it lets through to the edit's own procedure.
constexpr UINT_PTR kSubclassId = 1;

// Only ASCII 0 to 9 pass: "42" does, "-42" and "4 2" don't; empty text counts as digits.
bool AllDigits(std::wstring_view text) {
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return false;
        }
    }
    return true;
}

bool ClipboardHoldsDigitsOnly(HWND edit) {
    if (!::OpenClipboard(edit)) {
        // A clipboard that can't be opened refuses the paste.
        return false;
    }
    bool digits = true;  // no text: the paste adds nothing
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
            digits = AllDigits(text);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return digits;
}

LRESULT CALLBACK DigitsOnly(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    if (message == WM_PASTE && !ClipboardHoldsDigitsOnly(edit)) {
        ::MessageBeep(MB_OK);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(edit, DigitsOnly, kSubclassId);
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void RefuseNonDigitPaste(HWND edit) {
    ::SetWindowSubclass(edit, DigitsOnly, kSubclassId, 0);
}

}  // namespace dravik::ui::win32
