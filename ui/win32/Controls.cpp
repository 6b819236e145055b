// The control handles' operations: each is the control's own message.

#include "ui/Controls.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/Native.h"

#include <commctrl.h>

using namespace dravik::ui;
using dravik::ui::win32::HandleOf;
using dravik::ui::win32::HwndOf;
using dravik::ui::win32::IsClass;
using dravik::ui::win32::Utf8;
using dravik::ui::win32::Wide;

namespace {

// Without a window this answers -1, the same value as LB_ERR and CB_ERR, so callers that treat a
// negative answer as failure need no check of their own. Callers whose message answers a BOOL or a
// handle, or fills in references, test GetSafeHwnd first, because there -1 would pass for success
// or for a real value.
LRESULT Send(const CWnd& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    const HWND window = HwndOf(control.GetSafeHwnd());
    return window ? ::SendMessageW(window, message, wParam, lParam) : -1;
}

template <class T>
LPARAM Pointer(T* value) {
    return reinterpret_cast<LPARAM>(value);
}

// The LB_ and CB_ messages that differ only in their names.
struct ListMessages {
    // The two tables below fill these fields by position, so a new message must take the same
    // place in the struct and in both tables.
    UINT add, reset, count, getSel, setSel, getData, setData, textLength, text;
};
constexpr ListMessages kListBox{LB_ADDSTRING,   LB_RESETCONTENT, LB_GETCOUNT,
                                LB_GETCURSEL,   LB_SETCURSEL,    LB_GETITEMDATA,
                                LB_SETITEMDATA, LB_GETTEXTLEN,   LB_GETTEXT};
constexpr ListMessages kComboBox{CB_ADDSTRING,   CB_RESETCONTENT, CB_GETCOUNT,
                                 CB_GETCURSEL,   CB_SETCURSEL,    CB_GETITEMDATA,
                                 CB_SETITEMDATA, CB_GETLBTEXTLEN, CB_GETLBTEXT};

// The messages the window behind `list` understands.
const ListMessages& MessagesOf(const CWnd& list) {
    // Whatever is not recognised as a combo box is sent the LB_ messages; with no window the
    // choice does not matter, as Send then sends nothing.
    return IsClass(HwndOf(list.GetSafeHwnd()), WC_COMBOBOXW) ? kComboBox : kListBox;
}

}  // namespace

// Up-down control.

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    // A negative bound is sign-extended into WPARAM, and the control reads it back as a 32-bit
    // int, so -5 arrives as -5.
    Send(*this, UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    // Without a window both references keep the values the caller gave them.
    if (GetSafeHwnd()) {
        Send(*this, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), Pointer(&upper));
    }
}

WindowHandle CSpinButtonCtrl::GetBuddy() const {
    // The check keeps Send's -1 from being cast into a window handle.
    return GetSafeHwnd() ? HandleOf(reinterpret_cast<HWND>(Send(*this, UDM_GETBUDDY))) : nullptr;
}

// List and combo box.

int CItemList::AddString(std::string_view text) {
    if (!GetSafeHwnd()) {
        return kListBoxError;
    }
    const std::wstring wide = Wide(text);
    const LRESULT index = Send(*this, MessagesOf(*this).add, 0, Pointer(wide.c_str()));
    // Being out of memory is answered with -2 and other errors with -1; both become kListBoxError.
    // In a sorted list the index is where the text landed, not necessarily the end.
    return index < 0 ? kListBoxError : static_cast<int>(index);
}

void CItemList::ResetContent() {
    Send(*this, MessagesOf(*this).reset);
}

int CItemList::GetCount() const {
    const LRESULT count = Send(*this, MessagesOf(*this).count);
    return count < 0 ? 0 : static_cast<int>(count);
}

int CItemList::GetCurSel() const {
    const LRESULT index = Send(*this, MessagesOf(*this).getSel);
    return index < 0 ? kListBoxError : static_cast<int>(index);
}

int CItemList::SetCurSel(int index) {
    const LRESULT result = Send(*this, MessagesOf(*this).setSel, static_cast<WPARAM>(index));
    // Index -1 clears the selection, and the control answers that with its error value even when
    // it worked, so a negative index gives kListBoxError either way.
    return index < 0 || result < 0 ? kListBoxError : static_cast<int>(result);
}

std::uintptr_t CItemList::GetItemData(int index) const {
    const LRESULT data = Send(*this, MessagesOf(*this).getData, static_cast<WPARAM>(index));
    // A stored value with all bits set looks the same as the error answer, so it too is read as 0.
    return data == -1 ? 0 : static_cast<std::uintptr_t>(data);
}

int CItemList::SetItemData(int index, std::uintptr_t data) {
    const LRESULT result = Send(*this, MessagesOf(*this).setData, static_cast<WPARAM>(index),
                                static_cast<LPARAM>(data));
    return result < 0 ? kListBoxError : 0;
}

std::string CItemList::ItemText(int index) const {
    const ListMessages& m = MessagesOf(*this);
    const LRESULT length = Send(*this, m.textLength, static_cast<WPARAM>(index));
    // Covers an invalid index, a missing window and an empty text alike.
    if (length <= 0) {
        return {};
    }
    // The control also writes a terminating null: "abc" has length 3 and needs 4 characters. The
    // resize below then cuts the buffer to the count really copied, since the length announced may
    // be larger.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = Send(*this, m.text, static_cast<WPARAM>(index), Pointer(text.data()));
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return Utf8(text);
}

// List view.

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
    // A width of zero or more is in pixels at the base DPI: 100 becomes 150 at 144 DPI. A negative
    // one leaves LVCF_WIDTH out, and the column is fitted to its heading once it exists and has an
    // index.
    if (width >= 0) {
        item.mask |= LVCF_WIDTH;
        item.cx = win32::Scaled(width, win32::DpiOf(win32::HwndOf(GetSafeHwnd())));
    }
    const auto index = static_cast<int>(
        Send(*this, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), Pointer(&item)));
    if (index >= 0 && width < 0) {
        Send(*this, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), LVSCW_AUTOSIZE_USEHEADER);
    }
    return index;
}

int CListCtrl::GetColumnWidth(int column) const {
    const LRESULT width = Send(*this, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column));
    const UINT dpi = win32::DpiOf(win32::HwndOf(GetSafeHwnd()));
    // Undoes the scaling of InsertColumn, so callers get base-DPI pixels: 150 at 144 DPI is 100
    // again. MulDiv rounds to the nearest, so 75 at 120 DPI is stored as 94 and still read as 75.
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
    // A negative item appends: with three rows, the count 3 is the index just past the last.
    row.iItem = item < 0 ? GetItemCount() : item;
    row.pszText = wide.data();
    return static_cast<int>(Send(*this, LVM_INSERTITEMW, 0, Pointer(&row)));
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view text) {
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
        // A copy that fills the buffer may have been cut short, so it is not accepted: 254
        // characters fit the first 256, while 255 cause another round with 1024.
        if (length + 1 < size) {
            text.resize(length);
            return Utf8(text);
        }
    }
}

bool CListCtrl::DeleteAllItems() {
    // The handle test comes first because Send's -1 would differ from FALSE and count as success.
    return GetSafeHwnd() && Send(*this, LVM_DELETEALLITEMS) != FALSE;
}

int CListCtrl::GetItemCount() const {
    const LRESULT count = Send(*this, LVM_GETITEMCOUNT);
    return count < 0 ? 0 : static_cast<int>(count);
}

int CListCtrl::GetNextItem(int item, unsigned flags) const {
    if (!GetSafeHwnd()) {
        return -1;
    }
    const UINT state = (flags & kNextSelected) ? LVNI_SELECTED : LVNI_ALL;
    // The search starts after `item`, and -1 starts it at the top. With rows 1 and 4 selected,
    // passing each answer back in gives 1, 4 and then -1.
    return static_cast<int>(Send(*this, LVM_GETNEXTITEM, static_cast<WPARAM>(item), state));
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask) {
    // The control takes item -1 to mean every row, so the range check also keeps one call from
    // changing them all.
    if (!GetSafeHwnd() || item < 0 || item >= GetItemCount()) {
        return false;
    }
    // Only the selection bit is translated; other bits are dropped. The mask decides what changes:
    // kItemSelected in the mask with state 0 deselects the row, and a mask without it changes
    // nothing.
    const auto native = [](unsigned bits) { return (bits & kItemSelected) ? LVIS_SELECTED : 0u; };
    LVITEMW row{};
    row.stateMask = native(mask);
    row.state = native(state);
    return Send(*this, LVM_SETITEMSTATE, static_cast<WPARAM>(item), Pointer(&row)) != FALSE;
}
