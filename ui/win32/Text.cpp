// UTF-8 and UTF-16, and the little questions asked of any window.

#include "ui/win32/Native.h"

namespace dravik::ui::win32 {

// Converts text between UTF-8 and UTF-16 and reads a window's text and class. Each conversion
// calls the API twice, first for the length and then to fill a string of that size. Empty input
// returns early, as the API treats a zero length as an error.
std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    // The explicit size leaves the terminator out of the count: a lone euro sign is one unit in
    // and three bytes out.
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string WindowText(HWND window) {
    if (!window) {
        return {};
    }
    // The extra place is for the terminator: "OK" needs 3, GetWindowTextW returns 2, and the
    // resize drops the rest.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return Utf8(text);
}

bool IsClass(HWND window, const wchar_t* className) {
    wchar_t name[64] = {};
    // The comparison ignores case, as window class names do; a null window matches nothing.
    return window && ::GetClassNameW(window, name, 64) > 0 && ::lstrcmpiW(name, className) == 0;
}

}  // namespace dravik::ui::win32
