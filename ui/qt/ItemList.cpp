// The list box and the drop-down combo box, and CItemList's operations on
// either.

#include "ui/qt/ItemList.h"

#include "ui/Controls.h"
#include "ui/qt/Native.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace dravik::ui::qt {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt sends this signal for the program's changes too, and sends it while the change is being
    // made, so a count above zero tells the two apart.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_programmatic == 0 && onSelChange) {
            onSelChange();
        }
    });
}

// Marks the list as being changed by the program for as long as the guard lives. It counts rather
// than sets a flag, so guards may nest, and the destructor lowers the count on every way out of
// the scope.
class ListBox::Programmatic {
public:
    explicit Programmatic(ListBox& list) : m_list(list) { ++m_list.m_programmatic; }
    ~Programmatic() { --m_list.m_programmatic; }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;

private:
    ListBox& m_list;
};

void ListBox::InsertItem(int index, const QString& text) {
    const Programmatic guard(*this);
    insertItem(index, text);
}

void ListBox::ClearItems() {
    const Programmatic guard(*this);
    clear();
}

// Asks for the selected items, not the current row: clearing the selection leaves a current row
// behind, which must not be reported as selected.
int ListBox::SelectedItem() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ListBox::SelectItem(int index) {
    const Programmatic guard(*this);
    if (index < 0) {
        clearSelection();
    } else {
        // In single-selection mode this also selects the row and drops the earlier selection.
        setCurrentRow(index);
    }
}

namespace {

// Some styles (Fusion among them) open a drop-down list as a popup over the
// box, as tall as its items need up to the screen's height, and ignore
// maxVisibleItems. The template gives the dropped list's height, so under
// every style the list drops below the box with that many rows.
class DropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // The proxy owns its base, a fresh instance of the application's style.
    auto* style = new DropDownStyle(QStyleFactory::create(QApplication::style()->name()));
    // setStyle does not take ownership, so the box becomes the style's parent and deletes it.
    style->setParent(this);
    setStyle(style);
}

// The program's changes to the combo box send no signals.

void ComboBox::InsertItem(int index, const QString& text) {
    const QSignalBlocker block(this);
    // Qt selects the first item added to an empty box, so the selection is noted here and put back
    // afterwards. With item 2 selected, inserting at 1 makes it 3, while inserting at 3 leaves it
    // 2.
    const int selected = currentIndex();
    insertItem(index, text);
    // Adding never changes which item is selected, nor selects one.
    setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
}

void ComboBox::ClearItems() {
    const QSignalBlocker block(this);
    clear();
}

// An index of -1 leaves the box with nothing selected.
void ComboBox::SelectItem(int index) {
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

// Scans from the front and stops at the first item that sorts after the text, so the items must
// already be in order. For "alpha", "Beta", "gamma" and the text "beta" it passes two items and
// returns 2.
int SortedInsertPosition(const QStringList& items, const QString& text) {
    int position = 0;
    while (position < items.size() &&
           QString::compare(items[position], text, Qt::CaseInsensitive) <= 0) {
        ++position;
    }
    return position;
}

}  // namespace dravik::ui::qt

using namespace dravik::ui;
using dravik::ui::qt::FromUtf8;
using dravik::ui::qt::ItemList;
using dravik::ui::qt::SortedInsertPosition;
using dravik::ui::qt::ToUtf8;
using dravik::ui::qt::WidgetOf;

namespace {

constexpr int kItemDataRole = Qt::UserRole;

// Casts across from the widget to its ItemList side. The result is null when there is no window or
// the widget is neither kind of list, and the operations below all check for that.
ItemList* ItemsOf(const CWnd& window) {
    return dynamic_cast<ItemList*>(WidgetOf(window.GetSafeHwnd()));
}

QString ItemTextOf(const ItemList& list, int index) {
    return list.Items()->index(index, 0).data().toString();
}

}  // namespace

// Returns where the item went, which in a sorted list need not be the end. The index holds only
// until the list changes again: adding "b" gives 0, then adding "a" also gives 0 and moves "b" to
// 1.
int CItemList::AddString(std::string_view utf8) {
    const QString text = FromUtf8(utf8);
    ItemList* list = ItemsOf(*this);
    if (!list) {
        return kListBoxError;
    }
    const int count = list->Items()->rowCount();
    int index = count;
    if (list->sorted) {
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
    // A missing list and an empty selection both end up as -1 here, and so as kListBoxError.
    const int selected = list ? list->SelectedItem() : -1;
    return selected >= 0 ? selected : kListBoxError;
}

// An index outside the list, -1 included, clears the selection and returns kListBoxError, so that
// result also follows a deliberate clearing.
int CItemList::SetCurSel(int index) {
    ItemList* list = ItemsOf(*this);
    if (!list) {
        return kListBoxError;
    }
    const bool valid = index >= 0 && index < list->Items()->rowCount();
    list->SelectItem(valid ? index : -1);
    return valid ? index : kListBoxError;
}

// Gives 0 for a missing list, an index outside it or an item whose number was never set, so a
// stored 0 cannot be told from these.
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
    // Stored as qulonglong, the type GetItemData reads back. The number belongs to the item in the
    // model and moves with it when others are inserted before it.
    items->setData(items->index(index, 0), QVariant::fromValue<qulonglong>(data), kItemDataRole);
    return 0;
}

std::string CItemList::ItemText(int index) const {
    const ItemList* list = ItemsOf(*this);
    return list ? ToUtf8(ItemTextOf(*list, index)) : std::string();
}
