#pragma once

#include <cstdint>

// The constants and the notification header the dialog layer's operations
// use; the values are our own. The Windows headers have a name for each of
// these (IDOK, BN_CLICKED, NMHDR, ...), most of them macros, and a macro
// rewrites a name in any namespace: so ours are spelled differently, and
// live in dravik::ui. scripts/check-windows-gui.sh keeps it so.
namespace dravik::ui {

// A window of the platform's toolkit (a widget on Qt, an HWND on Windows), as
// the layer hands it around; only the backend looks inside. Null: no window.
class NativeWindow;
using WindowHandle = NativeWindow*;

// Results of DoModal and the ids of the standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 9;
inline constexpr int kIdApplyNow = 0x3021;

// What list and combo box operations return for no item or no selection:
// one value, as the two share their operations (CItemList).
inline constexpr int kListBoxError = -1;
inline constexpr int kComboBoxError = kListBoxError;

// Notification codes a control sends to the window that owns it.
enum Notification : unsigned {
    kButtonClicked = 1,
    kEditChanged,
    kListSelectionChanged,
    kDoubleClicked,
};

// The header every notification with a result carries.
struct NotifyHeader {
    WindowHandle hwndFrom = nullptr;
    unsigned idFrom = 0;
    unsigned code = 0;
};

// Flags of GetSystemMenu()->AppendItem.
inline constexpr unsigned kMenuString = 0x0000;
inline constexpr unsigned kMenuSeparator = 0x0800;

// The column alignment, the state GetNextItem looks for and the item state
// of CListCtrl.
inline constexpr int kColumnLeft = 0;
inline constexpr unsigned kNextSelected = 2;
inline constexpr unsigned kItemSelected = 2;

// Flags of a property page's descriptor.
inline constexpr unsigned kPageHasHelp = 0x0020;

}  // namespace dravik::ui
