/*
 * Carries out the control handles' operations on Qt widgets. Each handle holds only its window:
 * items, selection, range and text live in the widget, and a method first casts m_hWnd to the
 * widget class it needs. When the cast fails, the method changes nothing and answers with an
 * error, zero, null or empty value. Combo box methods that add, remove or select items block the
 * widget's signals, while their list box counterparts raise a counter on the widget for the length
 * of the change.
 */
#include "ui/Controls.h"

#include "ui/Widgets.h"

#include <QHeaderView>

using namespace dravik::ui::detail;

namespace {

template <class W>
W* As(const QPointer<QWidget>& widget) {
    // A QPointer turns null when its widget is destroyed, and dynamic_cast passes null through, so
    // a caller's one null check covers both a missing window and a widget of another class.
    return dynamic_cast<W*>(widget.data());
}

// The program's number is stored with the item under this role, so it travels with the item when
// others are inserted or removed. Reading and writing must use the same role.
constexpr int kItemDataRole = Qt::UserRole;

}  // namespace

int CButton::GetCheck() const {
    // The check box has to be tried first: it is a QAbstractButton too, and isChecked() cannot
    // tell the indeterminate state from the checked one.
    if (auto* box = As<QCheckBox>(m_hWnd)) {
        switch (box->checkState()) {
            case Qt::Checked:
                return 1;
            case Qt::PartiallyChecked:
                return 2;
            default:
                return 0;
        }
    }
    if (auto* button = As<QAbstractButton>(m_hWnd)) {
        return button->isChecked() ? 1 : 0;
    }
    return 0;
}

void CButton::SetCheck(int check) {
    if (auto* box = As<QCheckBox>(m_hWnd)) {
        if (check == 2) {
            // Qt turns tristate on by itself when given this state.
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            // Takes back the tristate mode an earlier 2 switched on; otherwise the user's clicks
            // would still pass through the indeterminate state.
            box->setTristate(false);
            box->setCheckState(check == 1 ? Qt::Checked : Qt::Unchecked);
        }
    } else if (auto* button = As<QAbstractButton>(m_hWnd)) {
        // A plain button has two states, so 2 counts as not checked here.
        button->setChecked(check == 1);
    }
}

void CEdit::SetSel(int start, int end) {
    if (auto* line = As<QLineEdit>(m_hWnd)) {
        // The pair 0, -1 means the whole text, and it must be tested before the general case,
        // where -1 would be taken as a position.
        if (start == 0 && end == -1) {
            line->selectAll();
        } else if (start < 0) {
            line->deselect();
        } else {
            // Qt wants a start and a length: 2 to 5 becomes three characters from position 2.
            line->setSelection(start, end - start);
        }
    } else if (auto* box = As<QPlainTextEdit>(m_hWnd)) {
        if (start == 0 && end == -1) {
            box->selectAll();
        }
    }
}

void CEdit::LimitText(int chars) {
    if (auto* line = As<EditLine>(m_hWnd)) {
        line->SetLimit(chars);
    }
}

void CEdit::SetReadOnly(BOOL readOnly) {
    if (auto* line = As<QLineEdit>(m_hWnd)) {
        line->setReadOnly(readOnly);
    } else if (auto* box = As<QPlainTextEdit>(m_hWnd)) {
        box->setReadOnly(readOnly);
    }
}

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (auto* spin = As<UpDown>(m_hWnd)) {
        spin->SetRange(lower, upper);
    }
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    // Without an up-down control both outputs keep what the caller put in them, so they need a
    // value beforehand.
    if (auto* spin = As<UpDown>(m_hWnd)) {
        lower = spin->Lower();
        upper = spin->Upper();
    }
}

int CSpinButtonCtrl::SetPos(int pos) {
    auto* spin = As<UpDown>(m_hWnd);
    if (!spin) {
        return 0;
    }
    // Read before the change, because the caller gets the old position back.
    const int previous = spin->Pos();
    spin->SetPos(pos);
    return previous;
}

int CSpinButtonCtrl::GetPos() const {
    auto* spin = As<UpDown>(m_hWnd);
    return spin ? spin->Pos() : 0;
}

QWidget* CSpinButtonCtrl::GetBuddyWidget() const {
    auto* spin = As<UpDown>(m_hWnd);
    return spin ? spin->Buddy() : nullptr;
}

// Goes from the buddy's widget back to its handle. The widget gives the control id, the nearest
// ancestor of the spin button that carries a window pointer gives the CWnd, and GetDlgItem joins
// the two. The answer is nullptr if any of these is lacking.
CWnd* CSpinButtonCtrl::GetBuddy() const {
    QWidget* buddy = GetBuddyWidget();
    if (!buddy) {
        return nullptr;
    }
    const QVariant id = buddy->property("dravikId");
    CWnd* parent = nullptr;
    // The buddy's handle belongs to the window that made both controls.
    for (QWidget* w = m_hWnd ? m_hWnd->parentWidget() : nullptr; w && !parent;
         w = w->parentWidget()) {
        // The property has to hold a pointer stored as a CWnd*, since the way through void*
        // adjusts nothing for a derived class.
        parent = reinterpret_cast<CWnd*>(w->property("dravikWnd").value<void*>());
    }
    return parent && id.isValid() ? parent->GetDlgItem(id.toInt()) : nullptr;
}

// Combo box.

int CComboBox::AddString(const QString& text) {
    auto* combo = As<ComboBox>(m_hWnd);
    if (!combo) {
        return CB_ERR;
    }
    int index = combo->count();
    if (combo->sorted) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        // The place is worked out from the texts present before the insertion; an unsorted box
        // keeps the end position set above.
        index = SortedInsertPosition(items, text);
    }
    // Qt selects the first item put into an empty combo box. The index saved below undoes that,
    // and the blocker keeps both changes from reaching listeners.
    const QSignalBlocker block(combo);
    const int selected = combo->currentIndex();
    combo->insertItem(index, text);
    // Adding never changes which item is selected, nor selects one.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int CComboBox::InsertString(int index, const QString& text) {
    auto* combo = As<ComboBox>(m_hWnd);
    if (!combo) {
        return CB_ERR;
    }
    // Any index outside 0 to count, such as -1, appends. The position is otherwise taken as given,
    // even in a sorted box.
    if (index < 0 || index > combo->count()) {
        index = combo->count();
    }
    const QSignalBlocker block(combo);
    const int selected = combo->currentIndex();
    combo->insertItem(index, text);
    // Keeps the selection on its item: with 2 selected, inserting at 1 makes it 3, while inserting
    // at 3 leaves it 2.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int CComboBox::DeleteString(int index) {
    auto* combo = As<ComboBox>(m_hWnd);
    if (!combo || index < 0 || index >= combo->count()) {
        return CB_ERR;
    }
    const QSignalBlocker block(combo);
    const int selected = combo->currentIndex();
    combo->removeItem(index);
    // Deleting the selected item leaves nothing selected rather than a neighbour of Qt's choice.
    // With 4 selected, deleting item 1 gives 3; a selection of -1 stays -1.
    combo->setCurrentIndex(selected == index ? -1 : (selected > index ? selected - 1 : selected));
    return combo->count();
}

void CComboBox::ResetContent() {
    if (auto* combo = As<ComboBox>(m_hWnd)) {
        const QSignalBlocker block(combo);
        combo->clear();
    }
}

int CComboBox::GetCount() const {
    auto* combo = As<ComboBox>(m_hWnd);
    return combo ? combo->count() : 0;
}

int CComboBox::GetCurSel() const {
    auto* combo = As<ComboBox>(m_hWnd);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto* combo = As<ComboBox>(m_hWnd);
    if (!combo) {
        return CB_ERR;
    }
    const QSignalBlocker block(combo);
    const bool valid = index >= 0 && index < combo->count();
    // An invalid index still has an effect: it clears the selection before the error is returned.
    combo->setCurrentIndex(valid ? index : -1);
    return valid ? index : CB_ERR;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    auto* combo = As<ComboBox>(m_hWnd);
    // An item without data, or an index out of range, yields an invalid QVariant and so 0; callers
    // cannot tell that from a stored 0.
    return combo ? combo->itemData(index, kItemDataRole).value<qulonglong>() : 0;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    auto* combo = As<ComboBox>(m_hWnd);
    if (!combo || index < 0 || index >= combo->count()) {
        return CB_ERR;
    }
    combo->setItemData(index, QVariant::fromValue<qulonglong>(data), kItemDataRole);
    return 0;
}

QString CComboBox::GetLBText(int index) const {
    auto* combo = As<ComboBox>(m_hWnd);
    return combo ? combo->itemText(index) : QString();
}

// List box.

namespace {

// Marks a change as the program's own for the length of a scope, early returns included. It is a
// counter and not a flag so that an inner scope's end does not cancel an outer one. The list must
// not be null and must outlive the guard.
struct Programmatic {
    explicit Programmatic(ListBox* list) : m_list(list) { ++m_list->programmatic; }
    ~Programmatic() { --m_list->programmatic; }
    ListBox* m_list;
};

}  // namespace

int CListBox::AddString(const QString& text) {
    auto* list = As<ListBox>(m_hWnd);
    if (!list) {
        return LB_ERR;
    }
    int index = list->count();
    if (list->sorted) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
        }
        index = SortedInsertPosition(items, text);
    }
    // InsertString raises the counter itself, so no guard is needed here.
    return InsertString(index, text);
}

int CListBox::InsertString(int index, const QString& text) {
    auto* list = As<ListBox>(m_hWnd);
    if (!list) {
        return LB_ERR;
    }
    if (index < 0 || index > list->count()) {
        index = list->count();
    }
    const Programmatic guard(list);
    list->insertItem(index, text);
    return index;
}

int CListBox::DeleteString(int index) {
    auto* list = As<ListBox>(m_hWnd);
    if (!list || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    const Programmatic guard(list);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(index);
    return list->count();
}

void CListBox::ResetContent() {
    if (auto* list = As<ListBox>(m_hWnd)) {
        const Programmatic guard(list);
        list->clear();
    }
}

int CListBox::GetCount() const {
    auto* list = As<ListBox>(m_hWnd);
    return list ? list->count() : 0;
}

int CListBox::GetCurSel() const {
    auto* list = As<ListBox>(m_hWnd);
    if (!list) {
        return LB_ERR;
    }
    // Asks for the selection and not the current row, because Qt keeps a current row even after
    // clearSelection().
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
    auto* list = As<ListBox>(m_hWnd);
    if (!list) {
        return LB_ERR;
    }
    const Programmatic guard(list);
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index);
    return index;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    auto* list = As<ListBox>(m_hWnd);
    // item() gives null for an index out of range, which is the only range check needed.
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->data(kItemDataRole).value<qulonglong>() : 0;
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    auto* list = As<ListBox>(m_hWnd);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item) {
        return LB_ERR;
    }
    item->setData(kItemDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

QString CListBox::GetText(int index) const {
    auto* list = As<ListBox>(m_hWnd);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->text() : QString();
}

// List view.

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width) {
    auto* view = As<ListView>(m_hWnd);
    if (!view) {
        return -1;
    }
    const int count = view->columnCount();
    if (column < 0 || column > count) {
        column = count;
    }
    QTreeWidgetItem* header = view->headerItem();
    // The headings are collected, the new one is put in its place and the whole row is written
    // back, as setColumnCount only adds at the end: "A", "C" with "B" at 1 becomes "A", "B", "C".
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << header->text(i);
    }
    labels.insert(column, heading);
    view->setColumnCount(labels.size());
    view->setHeaderLabels(labels);
    const Qt::Alignment align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    view->headerItem()->setTextAlignment(column, align | Qt::AlignVCenter);
    // A negative width, the default, leaves the column at the width Qt gave it.
    if (width >= 0) {
        view->setColumnWidth(column, width);
    }
    return column;
}

int CListCtrl::GetColumnWidth(int column) const {
    auto* view = As<ListView>(m_hWnd);
    return view ? view->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int item, const QString& text) {
    auto* view = As<ListView>(m_hWnd);
    if (!view) {
        return -1;
    }
    const int count = view->topLevelItemCount();
    if (item < 0 || item > count) {
        item = count;
    }
    // Created without a parent; the view owns the row once it is inserted. Only column 0 gets a
    // text here, and SetItemText fills the others.
    auto* row = new QTreeWidgetItem();
    row->setText(0, text);
    view->insertTopLevelItem(item, row);
    return item;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const QString& text) {
    auto* view = As<ListView>(m_hWnd);
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    // Qt would accept a text for a column the view does not have, so the bound is checked here.
    if (!row || subItem < 0 || subItem >= view->columnCount()) {
        return FALSE;
    }
    row->setText(subItem, text);
    return TRUE;
}

QString CListCtrl::GetItemText(int item, int subItem) const {
    auto* view = As<ListView>(m_hWnd);
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    return row ? row->text(subItem) : QString();
}

BOOL CListCtrl::DeleteAllItems() {
    auto* view = As<ListView>(m_hWnd);
    if (!view) {
        return FALSE;
    }
    // Removes the rows but leaves the columns and their headings.
    view->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    auto* view = As<ListView>(m_hWnd);
    return view ? view->topLevelItemCount() : 0;
}

int CListCtrl::GetNextItem(int item, UINT flags) const {
    auto* view = As<ListView>(m_hWnd);
    if (!view) {
        return -1;
    }
    // Starting after `item` lets a caller pass -1 first and then each result in turn to visit all
    // matches. Without LVNI_SELECTED the very next row matches.
    for (int i = item + 1; i < view->topLevelItemCount(); ++i) {
        if (!(flags & LVNI_SELECTED) || view->topLevelItem(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    auto* view = As<ListView>(m_hWnd);
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    if (!row) {
        return FALSE;
    }
    // The mask says which states to touch and `state` gives their values, so a mask of
    // LVIS_SELECTED with state 0 deselects the row.
    if (mask & LVIS_SELECTED) {
        row->setSelected(state & LVIS_SELECTED);
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
        // NoUpdate moves the focus alone; a plain setCurrentItem would change the selection as
        // well.
        view->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}
