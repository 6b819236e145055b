// What a screen reader learns on Windows: each control's IAccessible as
// oleacc hands it out (AccessibleObjectFromWindow, which asks the control
// with WM_GETOBJECT first) and its name.

#include "tests/ui/ScreenReader.h"

#include "ui/win32/Native.h"

#include <commctrl.h>
#include <oleacc.h>

namespace dravik::test {

namespace {

using ui::win32::HwndOf;

// The interface as a screen reader's request reaches the control. The
// application runs with OLE on its thread, and so does this.
IAccessible* Accessible(ui::WindowHandle control) {
    static const HRESULT ole = ::OleInitialize(nullptr);
    (void)ole;
    IAccessible* accessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(HwndOf(control), OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&accessible)))) {
        return nullptr;
    }
    return accessible;
}

bool ClassIs(ui::WindowHandle control, const wchar_t* name) {
    wchar_t found[64] = {};
    ::GetClassNameW(HwndOf(control), found, 64);
    return ::lstrcmpiW(found, name) == 0;
}

}  // namespace

std::string AccessibleName(ui::WindowHandle control) {
    IAccessible* accessible = Accessible(control);
    if (!accessible) {
        return {};
    }
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string answer;
    if (accessible->get_accName(self, &name) == S_OK && name) {
        answer = ui::win32::Utf8(name);
    }
    ::SysFreeString(name);
    accessible->Release();
    return answer;
}

bool IsButton(ui::WindowHandle control) {
    return ClassIs(control, WC_BUTTONW);
}

bool IsPageTabList(ui::WindowHandle control) {
    return ClassIs(control, WC_TABCONTROLW);
}

std::vector<ui::WindowHandle> TabStops(ui::WindowHandle window) {
    std::vector<ui::WindowHandle> stops;
    ::EnumChildWindows(
        HwndOf(window),
        [](HWND child, LPARAM found) -> BOOL {
            if ((::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(child)) {
                reinterpret_cast<std::vector<ui::WindowHandle>*>(found)->push_back(
                    ui::win32::HandleOf(child));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&stops));
    return stops;
}

}  // namespace dravik::test
