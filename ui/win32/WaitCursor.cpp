// The wait cursor on Win32: SetCursor, which holds while the thread handles
// no messages (the work that needs it handles none); a window that asks for
// its cursor afterwards, such as a message box, sets its own.

#include "ui/WaitCursor.h"

#include <windows.h>

namespace dravik::ui::backend {

void ShowWaitCursor(bool shown) {
    static bool showing = false;
    static HCURSOR before = nullptr;
    if (shown) {
        const HCURSOR replaced = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        if (!showing) {
            before = replaced ? replaced : ::LoadCursorW(nullptr, IDC_ARROW);
            showing = true;
        }
    } else if (showing) {
        ::SetCursor(before);
        showing = false;
    }
}

}  // namespace dravik::ui::backend
