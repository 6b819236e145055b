/*
 * Carries out the calls of the spin, list and list view classes on the Qt widget behind the window
 * handle. The classes keep no copy of the contents here: a call looks its widget up, converts
 * UTF-8 text to or from QString and works on the widget or its model. When the widget is absent or
 * of another kind, the call does nothing or returns its error or empty value. List boxes and combo
 * boxes share one path through ItemList.
 */
#include "ui/Controls.h"

#include "ui/qt/Native.h"
#include "ui/qt/Widgets.h"

#include <QHeaderView>

using namespace dravik::ui;
using namespace dravik::ui::qt;
using dravik::ui::qt::FromUtf8;
using dravik::ui::qt::ToUtf8;
using dravik::ui::qt::WidgetOf;

namespace {

// The cast is checked, so a handle whose widget is of another class gives null, as a missing
// widget does. Callers must test the result.
template <class W>
W* As(WindowHandle window) {
    return dynamic_cast<W*>(WidgetOf(window));
}

// Keeps the caller's number beside the item's text in the model, so the two stay together when
// items inserted above shift the index.
constexpr int kItemDataRole = Qt::UserRole;

}  // namespace

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (auto* spin = As<UpDown>(GetSafeHwnd())) {
        spin->SetRange(lower, upper);
    }
}

// Without a spin control both arguments keep the values they came with, so callers should
// initialise them.
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    if (auto* spin = As<UpDown>(GetSafeHwnd())) {
        lower = spin->Lower();
        upper = spin->Upper();
    }
}

WindowHandle CSpinButtonCtrl::GetBuddy() const {
    auto* spin = As<UpDown>(GetSafeHwnd());
    return spin ? HandleOf(spin->Buddy()) : nullptr;
}

// List and combo box.

namespace {

ItemList* ItemsOf(const CWnd& window) {
    return dynamic_cast<ItemList*>(WidgetOf(window.GetSafeHwnd()));
}

QString ItemTextOf(const ItemList& list, int index) {
    return list.Items()->index(index, 0).data().toString();
}

}  // namespace

// Returns the index where the item landed, which the caller needs for SetItemData. In an unsorted
// list of three items that is 3; in a sorted one it can be smaller, and the items from there on
// move down by one.
int CItemList::AddString(std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    ItemList* list = ItemsOf(*this);
    if (!list) {
        return kListBoxError;
    }
    const int count = list->Items()->rowCount();
    int index = count;
    if (list->sorted) {
        // The position is worked out from the texts as they stand before the insertion.
        QStringList items;
        for (int i = 0; i < count; ++i) {
            items << ItemTextOf(*list, i);
        }
        index = SortedInsertPosition(items, text);
    }
    list->InsertItem(index, text);
    return index;
}

void CItemList::ResetContent() {
    if (ItemList* list = ItemsOf(*this)) {
        list->ClearItems();
    }
}

int CItemList::GetCount() const {
    const ItemList* list = ItemsOf(*this);
    return list ? list->Items()->rowCount() : 0;
}

int CItemList::GetCurSel() const {
    const ItemList* list = ItemsOf(*this);
    const int selected = list ? list->SelectedItem() : -1;
    return selected >= 0 ? selected : kListBoxError;
}

int CItemList::SetCurSel(int index) {
    ItemList* list = ItemsOf(*this);
    if (!list) {
        return kListBoxError;
    }
    // An index out of range, -1 included, clears the selection and still returns kListBoxError, so
    // that result is expected when a caller means to deselect.
    const bool valid = index >= 0 && index < list->Items()->rowCount();
    list->SelectItem(valid ? index : -1);
    return valid ? index : kListBoxError;
}

// An index out of range and an item that never got data both read as 0.
std::uintptr_t CItemList::GetItemData(int index) const {
    const ItemList* list = ItemsOf(*this);
    return list ? list->Items()->index(index, 0).data(kItemDataRole).value<qulonglong>() : 0;
}

int CItemList::SetItemData(int index, std::uintptr_t data) {
    ItemList* list = ItemsOf(*this);
    if (!list || index < 0 || index >= list->Items()->rowCount()) {
        return kListBoxError;
    }
    QAbstractItemModel* items = list->Items();
    // Stored as the same type that GetItemData asks for; the two must change together.
    items->setData(items->index(index, 0), QVariant::fromValue<qulonglong>(data), kItemDataRole);
    return 0;
}

std::string CItemList::ItemText(int index) const {
    const ItemList* list = ItemsOf(*this);
    return list ? ToUtf8(ItemTextOf(*list, index)) : std::string();
}

// List view.

int CListCtrl::InsertColumn(int column, std::string_view utf8, int, int width) {
    const QString heading = FromUtf8(utf8);
    auto* view = As<ListView>(GetSafeHwnd());
    if (!view) {
        return -1;
    }
    // A column position out of range means append, and the position really used is returned.
    const int count = view->columnCount();
    if (column < 0 || column > count) {
        column = count;
    }
    QTreeWidgetItem* header = view->headerItem();
    // setHeaderLabels writes the whole row of headings, so the present ones are collected first
    // and the new one is put among them.
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << header->text(i);
    }
    labels.insert(column, heading);
    view->setColumnCount(labels.size());
    view->setHeaderLabels(labels);
    view->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    // A negative width leaves the column at Qt's default.
    if (width >= 0) {
        view->setColumnWidth(column, width);
    }
    return column;
}

int CListCtrl::GetColumnWidth(int column) const {
    auto* view = As<ListView>(GetSafeHwnd());
    return view ? view->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int item, std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* view = As<ListView>(GetSafeHwnd());
    if (!view) {
        return -1;
    }
    const int count = view->topLevelItemCount();
    // As with columns, a position out of range appends the row.
    if (item < 0 || item > count) {
        item = count;
    }
    auto* row = new QTreeWidgetItem();
    row->setText(0, text);
    // The view owns the row from here on and deletes it.
    view->insertTopLevelItem(item, row);
    return item;
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* view = As<ListView>(GetSafeHwnd());
    // topLevelItem gives null for an index out of range, so the one test below covers a missing
    // view and a missing row.
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    if (!row || subItem < 0 || subItem >= view->columnCount()) {
        return false;
    }
    row->setText(subItem, text);
    return true;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    auto* view = As<ListView>(GetSafeHwnd());
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    return row ? ToUtf8(row->text(subItem)) : std::string();
}

bool CListCtrl::DeleteAllItems() {
    auto* view = As<ListView>(GetSafeHwnd());
    if (!view) {
        return false;
    }
    // Removes the rows but keeps the columns and their headings.
    view->clear();
    return true;
}

int CListCtrl::GetItemCount() const {
    auto* view = As<ListView>(GetSafeHwnd());
    return view ? view->topLevelItemCount() : 0;
}

// The search starts after `item`, so -1 begins at the first row. With rows 1 and 3 selected and
// kNextSelected set, -1 gives 1, 1 gives 3 and 3 gives -1. Without that flag it simply steps to
// the next row.
int CListCtrl::GetNextItem(int item, unsigned flags) const {
    auto* view = As<ListView>(GetSafeHwnd());
    if (!view) {
        return -1;
    }
    for (int i = item + 1; i < view->topLevelItemCount(); ++i) {
        if (!(flags & kNextSelected) || view->topLevelItem(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask) {
    auto* view = As<ListView>(GetSafeHwnd());
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    if (!row) {
        return false;
    }
    // `mask` says which bits of `state` count; without kItemSelected in it the selection stays as
    // it is and the call still succeeds.
    if (mask & kItemSelected) {
        row->setSelected(state & kItemSelected);
    }
    return true;
}
