#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <string>
#include <string_view>

// Handles of the controls a template can hold. Each is a view of its window:
// the state lives in the window, so a handle made by the window and a member
// object bound by DDX_Control to the same id see the same control.

class CStatic : public CWnd {};

// Push buttons, check boxes and group boxes.
class CButton : public CWnd {};

class CEdit : public CWnd {};

class CSpinButtonCtrl : public CWnd {
public:
    // The range as UDM_SETRANGE takes it: two 16-bit values. The lower limit
    // may be the larger; the up arrow then counts down.
    void SetRange(short lower, short upper);
    void GetRange(int& lower, int& upper) const;
    // The buddy's window, or nullptr.
    dravik::ui::WindowHandle GetBuddy() const;
};

// What list boxes and combo boxes have in common: items with a text and a
// number of the program's, at most one of them selected. The program's
// changes notify nobody. For no item or no selection the operations answer
// kListBoxError, which is kComboBoxError too.
class CItemList : public CWnd {
public:
    // Adds at the end, or at its sorted place in a sorted list (letter case
    // ignored); the selection stays on its item. Returns the index.
    int AddString(std::string_view text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // An index out of range selects nothing and answers the error.
    int SetCurSel(int index);
    std::uintptr_t GetItemData(int index) const;
    int SetItemData(int index, std::uintptr_t data);

protected:
    std::string ItemText(int index) const;
};

class CComboBox : public CItemList {
public:
    std::string GetLBText(int index) const { return ItemText(index); }
};

class CListBox : public CItemList {
public:
    std::string GetText(int index) const { return ItemText(index); }
};

// Report-style list view. Its columns are left-aligned (kColumnLeft); rows
// take one state, kItemSelected. Column widths are pixels at 100 % (96 DPI);
// on the screen they grow with its scale.
class CListCtrl : public CWnd {
public:
    int InsertColumn(int column, std::string_view heading, int format = dravik::ui::kColumnLeft,
                     int width = -1);
    int GetColumnWidth(int column) const;
    // Inserts a row at `item` (at most the row count) and returns its index.
    int InsertItem(int item, std::string_view text);
    bool SetItemText(int item, int subItem, std::string_view text);
    std::string GetItemText(int item, int subItem) const;
    bool DeleteAllItems();
    int GetItemCount() const;
    // The next row after `item` (-1: from the top) that has the state in
    // `flags` (kNextSelected), or -1.
    int GetNextItem(int item, unsigned flags) const;
    bool SetItemState(int item, unsigned state, unsigned mask);
};
