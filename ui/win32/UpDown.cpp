// Up-down steps as the layer defines them.

#include "ui/win32/UpDown.h"

#include "ui/Controls.h"
#include "ui/IntegerField.h"
#include "ui/UpDown.h"

#include <optional>
#include <string>

namespace dravik::ui::win32 {

bool StepUpDown(const NMUPDOWN& step) {
    const HWND spin = step.hdr.hwndFrom;
    int lower = 0;
    int upper = 0;
    ::SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                   reinterpret_cast<LPARAM>(&upper));
    const auto buddy = reinterpret_cast<HWND>(::SendMessageW(spin, UDM_GETBUDDY, 0, 0));
    const bool buddyInt = (::GetWindowLongW(spin, GWL_STYLE) & UDS_SETBUDDYINT) != 0;

    std::optional<int> typed;
    if (buddy && buddyInt) {
        typed = ParseDialogInteger(WindowText(buddy));
    }
    // iDelta already points toward the upper limit for the up arrow, also
    // when that limit is the smaller one.
    const int next = SteppedPosition(lower, upper, typed ? *typed : step.iPos, step.iDelta);

    ::SendMessageW(spin, UDM_SETPOS32, 0, next);
    if (buddy && buddyInt) {
        const std::string text = FormatDialogInteger(next);
        if (WindowText(buddy) != text) {
            ::SetWindowTextW(buddy, Wide(text).c_str());
        }
    }
    return true;
}

}  // namespace dravik::ui::win32

// CSpinButtonCtrl's operations: each is the control's own message.

using namespace dravik::ui;
using dravik::ui::win32::HandleOf;
using dravik::ui::win32::Pointer;
using dravik::ui::win32::Send;

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    Send(*this, UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    if (GetSafeHwnd()) {
        Send(*this, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), Pointer(&upper));
    }
}

WindowHandle CSpinButtonCtrl::GetBuddy() const {
    return GetSafeHwnd() ? HandleOf(reinterpret_cast<HWND>(Send(*this, UDM_GETBUDDY))) : nullptr;
}
