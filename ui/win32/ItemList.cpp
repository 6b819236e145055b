// CItemList's operations on a list box or a combo box: each is the
// control's own message, LB_ or CB_ as the window's class says.

#include "ui/Controls.h"
#include "ui/win32/Native.h"

#include <commctrl.h>

using namespace dravik::ui;
using dravik::ui::win32::HwndOf;
using dravik::ui::win32::IsClass;
using dravik::ui::win32::Pointer;
using dravik::ui::win32::Send;
using dravik::ui::win32::Utf8;
using dravik::ui::win32::Wide;

namespace {

// The LB_ and CB_ messages that differ only in their names.
struct ListMessages {
    // The two tables below fill these by position, so a new or moved field must change in both.
    // Each CItemList operation picks its table through MessagesOf at the call, so one body serves
    // both kinds of control.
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
    // Any class other than the combo box gets the list box messages.
    return IsClass(HwndOf(list.GetSafeHwnd()), WC_COMBOBOXW) ? kComboBox : kListBox;
}

}  // namespace

int CItemList::AddString(std::string_view text) {
    if (!GetSafeHwnd()) {
        return kListBoxError;
    }
    const std::wstring wide = Wide(text);
    const LRESULT index = Send(*this, MessagesOf(*this).add, 0, Pointer(wide.c_str()));
    // The index is where the control put the item, which in a sorted list need not be the end.
    // Both failures, LB_ERR (-1) and LB_ERRSPACE (-2), become kListBoxError.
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
    // No selection comes back negative too, so it reads as kListBoxError.
    return index < 0 ? kListBoxError : static_cast<int>(index);
}

int CItemList::SetCurSel(int index) {
    const LRESULT result = Send(*this, MessagesOf(*this).setSel, static_cast<WPARAM>(index));
    // A negative index clears the selection, and the control answers that with its error value
    // even when it worked; the caller gets kListBoxError either way.
    return index < 0 || result < 0 ? kListBoxError : static_cast<int>(result);
}

std::uintptr_t CItemList::GetItemData(int index) const {
    const LRESULT data = Send(*this, MessagesOf(*this).getData, static_cast<WPARAM>(index));
    // Compared with -1 and not with "below zero", because stored data with its top bit set is a
    // valid value. A failure and an item whose data is 0 look the same to the caller.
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
    if (length <= 0) {
        return {};
    }
    // The length leaves out the terminating null that the control also writes, hence one more:
    // "abc" answers 3 and needs 4.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = Send(*this, m.text, static_cast<WPARAM>(index), Pointer(text.data()));
    // Cuts the terminator off, going by the count really copied; an error leaves an empty string,
    // as an empty item does.
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return Utf8(text);
}
