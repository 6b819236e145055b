#pragma once

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

// The Qt widgets behind the layer's controls. They add what the dialog
// conventions need and Qt lacks: digits-only edits, an input limit that keeps
// a longer text set by the program, automatic check boxes that show the
// indeterminate state, sorted combo boxes, an up-down control with a buddy,
// and notifications that tell the user's changes from the program's.
namespace dravik::ui::qt {

// Single-line edit.
class EditLine : public QLineEdit {
public:
    explicit EditLine(QWidget* parent);
    // Refuses typed and pasted text that is not all digits; the program can
    // still set any text.
    void SetDigitsOnly(bool on);
    // Limits what the user can type; unlike QLineEdit::setMaxLength it never
    // cuts a text that is already there or that the program sets.
    void SetLimit(int chars);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Digits only or limited: typing, pasting and dropping are checked.
    bool Filtered() const;
    void UpdateDrops();
    // How many characters typed over the selection still fit the limit.
    qsizetype Room() const;
    // Pastes as much of the clipboard's text as fits; in a digits-only edit,
    // nothing when that text is not all digits.
    void FilteredPaste(QClipboard::Mode mode);
    bool Refused(const QString& typed) const;

    bool m_digitsOnly = false;
    int m_limit = 0;  // 0: none
};

// Multi-line edit; its text uses CR LF line breaks like the platform edit
// the conventions describe.
class EditBox : public QPlainTextEdit {
public:
    explicit EditBox(QWidget* parent);
};

class CheckBox : public QCheckBox {
public:
    explicit CheckBox(QWidget* parent);

protected:
    // A click checks an unchecked or indeterminate box and clears a checked
    // one; the indeterminate state comes only from the program.
    void nextCheckState() override;
    // The whole control answers a click, also the blank part beside a short
    // caption, as the template's rectangle promises.
    bool hitButton(const QPoint& pos) const override;
};

// Up-down control: two arrow buttons that step a position within a range,
// never wrapping, and write it into the buddy edit in plain decimal.
class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent);
    void SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool arrowKeys);
    QLineEdit* Buddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // The buddy's number when it reads as one, else the last position.
    int Pos() const;
    // One step as the up (+1) or down (-1) arrow makes it.
    void Step(int arrow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WriteBuddy();

    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_buddy = nullptr;
    bool m_setBuddyInt = false;
    int m_lower = 100;  // the platform control's initial range: 100 down to 0
    int m_upper = 0;
    int m_pos = 0;
};

// Report-style list view; tells the owner about double clicks anywhere in
// it. Its keys work as in the platform's list view: coming in with Tab
// focuses the selected row, or else the first, without selecting it; the
// keys move from the focused row, and a move without Ctrl selects the row
// it lands on.
class ListView : public QTreeWidget {
public:
    explicit ListView(QWidget* parent);
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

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

// Group box: an etched frame with its title set into the top line.
class GroupFrame : public QWidget {
public:
    GroupFrame(const QString& text, QWidget* parent);
    QString text() const { return m_text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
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

// A control's text as the conventions see it (edits: CR LF line breaks).
QString ControlText(const QWidget* widget);
void SetControlText(QWidget* widget, const QString& text);
// Selects the whole text of an edit.
void SelectAllText(QWidget* widget);

// The frame of every dialog and sheet window: title bar, system menu and
// close box, no minimise or maximise buttons.
void SetDialogWindowFlags(QWidget* window);
// Focuses the first direct child of `window` that Tab stops at.
void FocusFirstTabStop(QWidget* window);

}  // namespace dravik::ui::qt
