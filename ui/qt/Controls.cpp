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

template <class W>
W* As(WindowHandle window) {
    return dynamic_cast<W*>(WidgetOf(window));
}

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

// Combo box.

int CComboBox::AddString(std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* combo = As<ComboBox>(GetSafeHwnd());
    if (!combo) {
        return kComboBoxError;
    }
    int index = combo->count();
    if (combo->sorted) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        index = SortedInsertPosition(items, text);
    }
    const QSignalBlocker block(combo);
    const int selected = combo->currentIndex();
    combo->insertItem(index, text);
    // Adding never changes which item is selected, nor selects one.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

void CComboBox::ResetContent() {
    if (auto* combo = As<ComboBox>(GetSafeHwnd())) {
        const QSignalBlocker block(combo);
        combo->clear();
    }
}

int CComboBox::GetCount() const {
    auto* combo = As<ComboBox>(GetSafeHwnd());
    return combo ? combo->count() : 0;
}

int CComboBox::GetCurSel() const {
    auto* combo = As<ComboBox>(GetSafeHwnd());
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : kComboBoxError;
}

int CComboBox::SetCurSel(int index) {
    auto* combo = As<ComboBox>(GetSafeHwnd());
    if (!combo) {
        return kComboBoxError;
    }
    const QSignalBlocker block(combo);
    const bool valid = index >= 0 && index < combo->count();
    combo->setCurrentIndex(valid ? index : -1);
    return valid ? index : kComboBoxError;
}

std::uintptr_t CComboBox::GetItemData(int index) const {
    auto* combo = As<ComboBox>(GetSafeHwnd());
    return combo ? combo->itemData(index, kItemDataRole).value<qulonglong>() : 0;
}

int CComboBox::SetItemData(int index, std::uintptr_t data) {
    auto* combo = As<ComboBox>(GetSafeHwnd());
    if (!combo || index < 0 || index >= combo->count()) {
        return kComboBoxError;
    }
    combo->setItemData(index, QVariant::fromValue<qulonglong>(data), kItemDataRole);
    return 0;
}

std::string CComboBox::GetLBText(int index) const {
    auto* combo = As<ComboBox>(GetSafeHwnd());
    return combo ? ToUtf8(combo->itemText(index)) : std::string();
}

// List box.

namespace {

struct Programmatic {
    explicit Programmatic(ListBox* list) : m_list(list) { ++m_list->programmatic; }
    ~Programmatic() { --m_list->programmatic; }
    ListBox* m_list;
};

}  // namespace

int CListBox::AddString(std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* list = As<ListBox>(GetSafeHwnd());
    if (!list) {
        return kListBoxError;
    }
    int index = list->count();
    if (list->sorted) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        index = SortedInsertPosition(items, text);
    }
    const Programmatic guard(list);
    list->insertItem(index, text);
    return index;
}

void CListBox::ResetContent() {
    if (auto* list = As<ListBox>(GetSafeHwnd())) {
        const Programmatic guard(list);
        list->clear();
    }
}

int CListBox::GetCount() const {
    auto* list = As<ListBox>(GetSafeHwnd());
    return list ? list->count() : 0;
}

int CListBox::GetCurSel() const {
    auto* list = As<ListBox>(GetSafeHwnd());
    if (!list) {
        return kListBoxError;
    }
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? kListBoxError : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
    auto* list = As<ListBox>(GetSafeHwnd());
    if (!list) {
        return kListBoxError;
    }
    const Programmatic guard(list);
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return kListBoxError;
    }
    list->setCurrentRow(index);
    return index;
}

std::uintptr_t CListBox::GetItemData(int index) const {
    auto* list = As<ListBox>(GetSafeHwnd());
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->data(kItemDataRole).value<qulonglong>() : 0;
}

int CListBox::SetItemData(int index, std::uintptr_t data) {
    auto* list = As<ListBox>(GetSafeHwnd());
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item) {
        return kListBoxError;
    }
    item->setData(kItemDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

std::string CListBox::GetText(int index) const {
    auto* list = As<ListBox>(GetSafeHwnd());
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? ToUtf8(item->text()) : std::string();
}

// List view.

int CListCtrl::InsertColumn(int column, std::string_view utf8, int, int width) {
    const QString heading = FromUtf8(utf8);
    auto* view = As<ListView>(GetSafeHwnd());
    if (!view) {
        return -1;
    }
    const int count = view->columnCount();
    if (column < 0 || column > count) {
        column = count;
    }
    QTreeWidgetItem* header = view->headerItem();
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << header->text(i);
    }
    labels.insert(column, heading);
    view->setColumnCount(labels.size());
    view->setHeaderLabels(labels);
    view->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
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
    if (item < 0 || item > count) {
        item = count;
    }
    auto* row = new QTreeWidgetItem();
    row->setText(0, text);
    view->insertTopLevelItem(item, row);
    return item;
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* view = As<ListView>(GetSafeHwnd());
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
    view->clear();
    return true;
}

int CListCtrl::GetItemCount() const {
    auto* view = As<ListView>(GetSafeHwnd());
    return view ? view->topLevelItemCount() : 0;
}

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
    if (mask & kItemSelected) {
        row->setSelected(state & kItemSelected);
    }
    return true;
}
