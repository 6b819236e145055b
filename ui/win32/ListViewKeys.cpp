// The list view's focused row on arrival, and the keys that move selecting.

#include "ui/win32/ListViewKeys.h"

#include <commctrl.h>

namespace dravik::ui::win32 {

namespace {

// Watches a list view's messages so that the keyboard has a row to start from and moving keys
// leave a row selected. FocusRowOnArrival attaches ListKeys; it reads the rows with NextRow,
// changes them with SetRowState, then lets the control handle the same message.
constexpr UINT_PTR kSubclassId = 1;

// -1 as the start means "before the first row", and as the answer "none".
int NextRow(HWND list, int flags) {
    return static_cast<int>(
        ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), static_cast<LPARAM>(flags)));
}

void SetRowState(HWND list, int row, UINT state) {
    LVITEMW item{};
    item.stateMask = state;
    item.state = state;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item));
}

// Other keys, such as Space or letters, go to the control without a selection being made first.
bool MovesInTheList(WPARAM key) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK ListKeys(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    switch (message) {
        case WM_SETFOCUS:
            if (NextRow(list, LVNI_FOCUSED) < 0 &&
                ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) {
                const int selected = NextRow(list, LVNI_SELECTED);
                // The focus alone is set: a list with no selection gets its focus on row 0 and
                // still has none selected.
                SetRowState(list, selected >= 0 ? selected : 0, LVIS_FOCUSED);
            }
            break;
        case WM_KEYDOWN:
            // The focused row selected first: the move then selects where it
            // lands, and that is where it is when the move goes nowhere.
            if (MovesInTheList(wParam) && ::GetKeyState(VK_CONTROL) >= 0) {
                const int focused = NextRow(list, LVNI_FOCUSED);
                // Home on row 0 shows why: the control has nowhere to move, so the row would stay
                // unselected without this.
                if (focused >= 0 && !::SendMessageW(list, LVM_GETITEMSTATE,
                                                    static_cast<WPARAM>(focused), LVIS_SELECTED)) {
                    SetRowState(list, focused, LVIS_SELECTED);
                }
            }
            break;
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(list, ListKeys, kSubclassId);
            break;
        default:
            break;
    }
    // Handled messages go on as well, since the control still has to take the focus, move or clean
    // up.
    return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void FocusRowOnArrival(HWND listView) {
    ::SetWindowSubclass(listView, ListKeys, kSubclassId, 0);
}

}  // namespace dravik::ui::win32
