#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include "ui/Types.h"

#include <string>
#include <string_view>
#include <windows.h>

class CWnd;

// The Win32 backend's side of the layer's handles: a WindowHandle is the
// HWND itself.
namespace dravik::ui {
namespace win32 {

inline HWND HwndOf(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

inline WindowHandle HandleOf(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

// Text across the layer's interface is UTF-8; Windows takes UTF-16.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A window's text, as UTF-8.
std::string WindowText(HWND window);

// Sends a message to the window behind a layer object; -1 without one.
LRESULT Send(const CWnd& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

template <class T>
LPARAM Pointer(T* value) {
    return reinterpret_cast<LPARAM>(value);
}

// The window class name, to tell the kinds of controls apart.
bool IsClass(HWND window, const wchar_t* className);

}  // namespace win32
}  // namespace dravik::ui
