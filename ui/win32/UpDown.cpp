// Up-down steps as the layer defines them.

#include "ui/win32/UpDown.h"

#include "ui/IntegerField.h"

#include <algorithm>
#include <cstdint>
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
    const std::int64_t low = std::min(lower, upper);
    const std::int64_t high = std::max(lower, upper);
    // iDelta already points toward the upper limit for the up arrow, also
    // when that limit is the smaller one.
    const std::int64_t current = std::clamp<std::int64_t>(typed ? *typed : step.iPos, low, high);
    const auto next = static_cast<int>(std::clamp<std::int64_t>(current + step.iDelta, low, high));

    ::SendMessageW(spin, UDM_SETPOS32, 0, next);
    if (buddy && buddyInt) {
        const std::string text = std::to_string(next);
        if (WindowText(buddy) != text) {
            ::SetWindowTextW(buddy, Wide(text).c_str());
        }
    }
    return true;
}

}  // namespace dravik::ui::win32
