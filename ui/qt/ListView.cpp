// The report-style list view and CListCtrl's operations on it.

#include "ui/qt/ListView.h"

#include "ui/Controls.h"
#include "ui/qt/Native.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace dravik::ui::qt {

// Makes a flat table of the tree widget: no branch marks or expanding, and selection and focus
// span the whole row.
ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A tree widget starts with one column; this one has none until InsertColumn adds them.
    setColumnCount(0);
    setHeaderLabels({});
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the click first, so the owner's callback runs after Qt's own work on
    // it. The callback comes for empty space too, so the owner cannot take it that a row was hit.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (onDoubleClick) {
        onDoubleClick();
    }
}

void ListView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    // With no current row, the selected row, or else the first, becomes
    // current (not selected), so the focus rectangle shows where the keys
    // are. Qt does so for the first row only while no row was ever current.
    if (!currentIndex().isValid() && topLevelItemCount() > 0) {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        QTreeWidgetItem* row = selected.isEmpty() ? topLevelItem(0) : selected.front();
        // NoUpdate moves the focus row and leaves the selection as it was.
        selectionModel()->setCurrentIndex(indexFromItem(row), QItemSelectionModel::NoUpdate);
    }
}

// Tells Qt's key handling which row to go to; an invalid index means no move. Once a row is
// current, Qt's own answer is used unchanged.
QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // With no current row Qt answers every move with the first row.
    if (!currentIndex().isValid()) {
        if (action == MoveLeft || action == MoveRight) {
            return {};  // sideways keys choose no row
        }
        // End goes to the last row here, while the remaining moves fall through to Qt's first row.
        if (action == MoveEnd && topLevelItemCount() > 0) {
            return indexFromItem(topLevelItem(topLevelItemCount() - 1));
        }
    }
    return QTreeWidget::moveCursor(action, modifiers);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    // Qt moves the current row first, through moveCursor, so the check below sees the row the key
    // landed on.
    QTreeWidget::keyPressEvent(event);
    // Qt changes no selection when a move stays on the current row (Home on
    // the first row, Up there); the row it lands on is selected all the same.
    constexpr int kMoves[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                              Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    const bool move =
        std::find(std::begin(kMoves), std::end(kMoves), event->key()) != std::end(kMoves);
    QTreeWidgetItem* current = currentItem();
    // Ctrl moves the focus without selecting, so those moves are left alone, as is a row that Qt
    // has already selected.
    if (move && !(event->modifiers() & Qt::ControlModifier) && current && !current->isSelected()) {
        selectionModel()->select(currentIndex(),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

}  // namespace dravik::ui::qt

using namespace dravik::ui;
using dravik::ui::qt::FromUtf8;
using dravik::ui::qt::ListView;
using dravik::ui::qt::ToUtf8;
using dravik::ui::qt::WidgetOf;

namespace {

// Null when there is no window or it is not a ListView; the operations below then return their
// failure value.
ListView* ListViewOf(const CWnd& control) {
    return dynamic_cast<ListView*>(WidgetOf(control.GetSafeHwnd()));
}

}  // namespace

// The unnamed argument is ignored: every heading is left-aligned. A column number out of range
// adds the column at the end, and the number really used is returned.
int CListCtrl::InsertColumn(int column, std::string_view utf8, int, int width) {
    const QString heading = FromUtf8(utf8);
    auto* view = ListViewOf(*this);
    if (!view) {
        return -1;
    }
    const int count = view->columnCount();
    if (column < 0 || column > count) {
        column = count;
    }
    // Qt sets headings as a whole list from column 0, so the present ones are collected and the
    // new one put among them. "Name", "Size" with "Date" at 1 becomes "Name", "Date", "Size". Only
    // headings shift; texts already in rows keep their column numbers.
    QTreeWidgetItem* header = view->headerItem();
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << header->text(i);
    }
    labels.insert(column, heading);
    view->setColumnCount(labels.size());
    view->setHeaderLabels(labels);
    view->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    // A negative width keeps the view's default.
    if (width >= 0) {
        view->setColumnWidth(column, width);
    }
    return column;
}

int CListCtrl::GetColumnWidth(int column) const {
    auto* view = ListViewOf(*this);
    return view ? view->columnWidth(column) : 0;
}

// The text goes into column 0; SetItemText fills the others. A position out of range appends, so
// callers should go on with the returned row number.
int CListCtrl::InsertItem(int item, std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* view = ListViewOf(*this);
    if (!view) {
        return -1;
    }
    const int count = view->topLevelItemCount();
    if (item < 0 || item > count) {
        item = count;
    }
    auto* row = new QTreeWidgetItem();
    row->setText(0, text);
    // From here on the view owns the row and deletes it.
    view->insertTopLevelItem(item, row);
    return item;
}

bool CListCtrl::SetItemText(int item, int subItem, std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    auto* view = ListViewOf(*this);
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    // topLevelItem gives null for a row out of range, but a row accepts text for columns the view
    // does not have, so the column is checked here.
    if (!row || subItem < 0 || subItem >= view->columnCount()) {
        return false;
    }
    row->setText(subItem, text);
    return true;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    auto* view = ListViewOf(*this);
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    // A column that was never filled reads as empty text, the same as a missing row.
    return row ? ToUtf8(row->text(subItem)) : std::string();
}

bool CListCtrl::DeleteAllItems() {
    auto* view = ListViewOf(*this);
    if (!view) {
        return false;
    }
    // Removes the rows only; the columns and their headings stay.
    view->clear();
    return true;
}

int CListCtrl::GetItemCount() const {
    auto* view = ListViewOf(*this);
    return view ? view->topLevelItemCount() : 0;
}

// The search starts after `item`, so -1 starts at the top and passing each result back in walks
// the rows. With only row 2 selected, kNextSelected gives 2 from -1, then -1 from 2. Without that
// flag it simply gives the next row.
int CListCtrl::GetNextItem(int item, unsigned flags) const {
    auto* view = ListViewOf(*this);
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
    auto* view = ListViewOf(*this);
    QTreeWidgetItem* row = view ? view->topLevelItem(item) : nullptr;
    if (!row) {
        return false;
    }
    // Only the selected bit is acted on: `mask` says whether to change it and `state` gives the
    // new value. Other bits are ignored and the call still returns true. The current row does not
    // move with the selection; focusInEvent picks up the selected row if none is current.
    if (mask & kItemSelected) {
        row->setSelected(state & kItemSelected);
    }
    return true;
}
