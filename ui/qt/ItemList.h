#pragma once

#include <QComboBox>
#include <QListWidget>

#include <functional>

namespace dravik::ui::qt {

// What the list box and the combo box share, for the layer's CItemList: the
// items' texts and numbers live in the item model (display and user role,
// column 0); the program changes the items and the selection through these,
// so that no change of the program's is reported as the user's.
class ItemList {
public:
    bool sorted = false;
    virtual QAbstractItemModel* Items() const = 0;
    // Inserts before `index`; the selection stays on its item.
    virtual void InsertItem(int index, const QString& text) = 0;
    virtual void ClearItems() = 0;
    // -1: none.
    virtual int SelectedItem() const = 0;
    virtual void SelectItem(int index) = 0;

protected:
    ~ItemList() = default;
};

// List box; reports selection changes the user makes, not the program's.
class ListBox : public QListWidget, public ItemList {
public:
    explicit ListBox(QWidget* parent);
    std::function<void()> onSelChange;

    QAbstractItemModel* Items() const override { return model(); }
    void InsertItem(int index, const QString& text) override;
    void ClearItems() override;
    int SelectedItem() const override;
    void SelectItem(int index) override;

private:
    class Programmatic;
    int m_programmatic = 0;  // > 0 while the program changes the list
};

// Drop-down list combo box.
class ComboBox : public QComboBox, public ItemList {
public:
    explicit ComboBox(QWidget* parent);

    QAbstractItemModel* Items() const override { return model(); }
    void InsertItem(int index, const QString& text) override;
    void ClearItems() override;
    int SelectedItem() const override { return currentIndex(); }
    void SelectItem(int index) override;
};

// Where a sorted list or combo box puts `text`: after every item that sorts
// before it or equal to it, ignoring letter case.
int SortedInsertPosition(const QStringList& items, const QString& text);

// Where a sorted list or combo box puts `text`: after every item that sorts
// before it or equal to it, ignoring letter case.
int SortedInsertPosition(const QStringList& items, const QString& text);

}  // namespace dravik::ui::qt
