// The list view: its focused row on arrival, the keys that move selecting,
// and CListCtrl's operations (each the control's own message).

#include "ui/win32/ListView.h"

#include "ui/Controls.h"
#include "ui/win32/Dpi.h"

#include <commctrl.h>

namespace dravik::ui::win32 {

namespace {

// Adjusts a list view's focus and selection ahead of the control's own handling, and carries out
// CListCtrl's operations as messages. FocusRowOnArrival installs ListKeys, which sets row states
// first and then passes the message on, so the control acts on the state just set. The CListCtrl
// members convert text and, for columns, widths between 96 DPI and the window's DPI; the row
// setters check the index against GetItemCount before they send.
constexpr UINT_PTR kSubclassId = 1;

// Starting at -1 searches from the top with row 0 included; the answer is -1 when no row has the
// state.
int NextRow(HWND list, int flags) {
    return static_cast<int>(
        ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), static_cast<LPARAM>(flags)));
}

void SetRowState(HWND list, int row, UINT state) {
    LVITEMW item{};
    // The mask limits the change to the bits given, so focusing a row leaves its selection alone.
    // Bits are only turned on here.
    item.stateMask = state;
    item.state = state;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item));
}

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
                // With row 3 selected the focus goes to 3; with nothing selected it goes to row 0,
                // which exists because the count was checked above.
                SetRowState(list, selected >= 0 ? selected : 0, LVIS_FOCUSED);
            }
            break;
        case WM_KEYDOWN:
            // The focused row selected first: the move then selects where it
            // lands, and that is where it is when the move goes nowhere.
            if (MovesInTheList(wParam) && ::GetKeyState(VK_CONTROL) >= 0) {
                const int focused = NextRow(list, LVNI_FOCUSED);
                // A row that is already selected is left as it is.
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
    return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

// Installing it twice on one list does no harm: the same procedure and id replace the earlier
// entry instead of stacking.
void FocusRowOnArrival(HWND listView) {
    ::SetWindowSubclass(listView, ListKeys, kSubclassId, 0);
}

}  // namespace dravik::ui::win32

using namespace dravik::ui;
using dravik::ui::win32::Pointer;
using dravik::ui::win32::Send;
using dravik::ui::win32::Utf8;
using dravik::ui::win32::Wide;

// The unnamed third argument is ignored: columns are left-aligned. A width of 0 or more is in
// pixels at 96 DPI, so 100 becomes 150 at 144 DPI; a negative one asks for a fit to the contents
// and heading.
int CListCtrl::InsertColumn(int column, std::string_view heading, int, int width) {
    if (!GetSafeHwnd()) {
        return -1;
    }
    std::wstring text = Wide(heading);
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    item.fmt = LVCFMT_LEFT;
    item.pszText = text.data();
    item.iSubItem = column;
    if (width >= 0) {
        item.mask |= LVCF_WIDTH;
        item.cx = win32::Scaled(width, win32::DpiOf(win32::HwndOf(GetSafeHwnd())));
    }
    const auto index = static_cast<int>(
        Send(*this, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), Pointer(&item)));
    if (index >= 0 && width < 0) {
        // Autosizing is a message to an existing column, so it has to follow the insertion and use
        // the index that returned.
        Send(*this, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), LVSCW_AUTOSIZE_USEHEADER);
    }
    return index;
}

// Undoes InsertColumn's scaling: 150 pixels at 144 DPI give 150 * 96 / 144 = 100. MulDiv rounds,
// so a width may come back a pixel off at other scales.
int CListCtrl::GetColumnWidth(int column) const {
    const LRESULT width = Send(*this, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column));
    const UINT dpi = win32::DpiOf(win32::HwndOf(GetSafeHwnd()));
    return width < 0 ? 0
                     : ::MulDiv(static_cast<int>(width), win32::kBaseDpi, static_cast<int>(dpi));
}

int CListCtrl::InsertItem(int item, std::string_view text) {
    if (!GetSafeHwnd()) {
        return -1;
    }
    std::wstring wide = Wide(text);
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    // A negative item appends: with 4 rows the new one asks for index 4.
    row.iItem = item < 0 ? GetItemCount() : item;
    row.pszText = wide.data();
    return static_cast<int>(Send(*this, LVM_INSERTITEMW, 0, Pointer(&row)));
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view text) {
    // Text goes only into a row that exists, so InsertItem comes before the other cells are
    // filled.
    if (!GetSafeHwnd() || item < 0 || item >= GetItemCount()) {
        return false;
    }
    std::wstring wide = Wide(text);
    LVITEMW row{};
    row.iSubItem = subItem;
    row.pszText = wide.data();
    return Send(*this, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), Pointer(&row)) != FALSE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    if (!GetSafeHwnd()) {
        return {};
    }
    // LVM_GETITEMTEXT answers the length it copied: grow until it fits.
    for (std::size_t size = 256;; size *= 4) {
        std::wstring text(size, L'\0');
        LVITEMW row{};
        row.iSubItem = subItem;
        row.pszText = text.data();
        row.cchTextMax = static_cast<int>(size);
        const auto length = static_cast<std::size_t>(
            Send(*this, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), Pointer(&row)));
        // A copy that fills the buffer can't be told from a cut one, so one spare place is
        // required. In 256 places, 254 characters are accepted; 255 give 256 < 256, false, and the
        // read is repeated with 1024.
        if (length + 1 < size) {
            text.resize(length);
            return Utf8(text);
        }
    }
}

bool CListCtrl::DeleteAllItems() {
    return GetSafeHwnd() && Send(*this, LVM_DELETEALLITEMS) != FALSE;
}

int CListCtrl::GetItemCount() const {
    const LRESULT count = Send(*this, LVM_GETITEMCOUNT);
    return count < 0 ? 0 : static_cast<int>(count);
}

// The search starts after `item`, so -1 begins at the first row and passing each result back walks
// the rest until -1.
int CListCtrl::GetNextItem(int item, unsigned flags) const {
    if (!GetSafeHwnd()) {
        return -1;
    }
    const UINT state = (flags & kNextSelected) ? LVNI_SELECTED : LVNI_ALL;
    return static_cast<int>(Send(*this, LVM_GETNEXTITEM, static_cast<WPARAM>(item), state));
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask) {
    // The control takes row -1 to mean all rows; this check keeps a "not found" index from
    // changing the whole list.
    if (!GetSafeHwnd() || item < 0 || item >= GetItemCount()) {
        return false;
    }
    // Only the selected bit is translated; others are dropped. `mask` says what may change and
    // `state` its new value: state 0 with mask kItemSelected deselects the row.
    const auto native = [](unsigned bits) { return (bits & kItemSelected) ? LVIS_SELECTED : 0u; };
    LVITEMW row{};
    row.stateMask = native(mask);
    row.state = native(state);
    return Send(*this, LVM_SETITEMSTATE, static_cast<WPARAM>(item), Pointer(&row)) != FALSE;
}
