/*
 * Reshapes stock Qt widgets to follow dialog conventions, mainly by overriding event handlers and
 * by keeping what the user does apart from what the program does. In the line edit, keys, input
 * methods and pastes are checked before any text goes in, while a text the program sets skips
 * those checks. The up-down control reads its buddy's text, clamps and steps the number, and
 * writes it back. The list box and the combo box stay silent during the program's own changes, one
 * through a counter and the other by blocking signals. Free functions at the end pick the right Qt
 * call from a widget's runtime type, and set up a dialog's frame and first focus.
 */
#include "ui/qt/Widgets.h"

#include "ui/IntegerField.h"
#include "ui/qt/Native.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdint>

namespace dravik::ui::qt {

namespace {

// Accepts ASCII 0 to 9 only, not the digits of other scripts that QChar::isDigit would let
// through. An empty text passes, so callers test for that themselves.
bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool AllPrintable(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The text a key types into a line edit: its printable text, whatever the
// modifiers (Alt+Z types "z"), unless Ctrl or Ctrl+Shift make it a command.
QString TypedText(const QKeyEvent* event) {
    // The keypad flag is dropped first, so Ctrl with a keypad key still compares equal to plain
    // Ctrl. The comparison is exact: Ctrl+Alt, which is how AltGr can arrive, is not taken for a
    // command and its text gets checked.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return {};
    }
    // Backspace or Escape may carry a control character as text. Such a key counts as typing
    // nothing, so Refused lets it through to QLineEdit even when the edit is full.
    const QString text = event->text();
    return AllPrintable(text) ? text : QString();
}

}  // namespace

EditLine::EditLine(QWidget* parent) : QLineEdit(parent) {
    // Unlike the limit from SetLimit, this maximum is enforced by QLineEdit itself and so also
    // cuts a text the program sets.
    setMaxLength(32767);
}

void EditLine::SetDigitsOnly(bool on) {
    m_digitsOnly = on;
    UpdateDrops();
}

// Zero and negative values both mean no limit. A text already longer than the new limit stays,
// since only later input is measured against it.
void EditLine::SetLimit(int chars) {
    m_limit = chars > 0 ? chars : 0;
    UpdateDrops();
}

// Has to run after a change to m_digitsOnly or m_limit, because drops are accepted only while
// neither restricts the input.
void EditLine::UpdateDrops() {
    // Dropped text would bypass the checks.
    setAcceptDrops(m_limit == 0 && !m_digitsOnly);
}

bool EditLine::Filtered() const {
    return m_limit > 0 || m_digitsOnly;
}

// Selected characters count as free because typing replaces them: with limit 5, five characters
// and two of them selected, the room is 2. The result is negative when the program set a longer
// text (limit 5, eight characters: -3). It has a meaning only while m_limit is above 0.
qsizetype EditLine::Room() const {
    return m_limit - (text().size() - selectedText().size());
}

bool EditLine::Refused(const QString& typed) const {
    // Without this test a key that types nothing would be refused when Room() is negative, since 0
    // > -3, and an overlong text could not even be shortened with Backspace.
    if (typed.isEmpty()) {
        return false;
    }
    if (m_digitsOnly && !AllDigits(typed)) {
        return true;
    }
    // A text the program made longer than the limit can still shrink.
    return m_limit > 0 && typed.size() > Room();
}

void EditLine::FilteredPaste(QClipboard::Mode mode) {
    // insert() also works on a read-only edit, so the state must be tested here.
    if (isReadOnly()) {
        return;
    }
    QString pasted = QGuiApplication::clipboard()->text(mode);
    // A line break turns into a space, so it takes one character of the limit and makes a
    // digits-only edit refuse the paste.
    pasted.replace(u'\n', u' ');
    // A digits-only edit refuses a paste with anything else in it.
    if (m_digitsOnly && !AllDigits(pasted)) {
        return;
    }
    if (m_limit > 0) {
        // A paste is cut to fit, whereas typed text that does not fit is refused whole: with limit
        // 5 and "abc" in the edit, pasting "wxyz" inserts "wx". The floor of 0 matters because
        // left() returns the entire text for a negative count.
        pasted = pasted.left(std::max<qsizetype>(Room(), 0));
    }
    // insert() removes the selection even when given an empty text, so it is not called when there
    // is nothing to put in.
    if (!pasted.isEmpty()) {
        insert(pasted);
    }
}

void EditLine::keyPressEvent(QKeyEvent* event) {
    // Paste keys are caught before the typing check, because TypedText yields nothing for Ctrl+V
    // and QLineEdit would then insert the clipboard unchecked.
    if (Filtered() && event->matches(QKeySequence::Paste)) {
        FilteredPaste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    // Accepting a refused key without acting on it keeps it from travelling on to the parent
    // widget.
    if (Refused(TypedText(event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditLine::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection.
    if (Filtered() && event->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
        FilteredPaste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EditLine::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is tested. Text still being composed goes to QLineEdit and is checked
    // when the input method commits it.
    if (Refused(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void EditLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (Filtered()) {
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            // The menu's own connection would paste unchecked, so it is cut before the filtered
            // paste takes its place.
            paste->disconnect();
            connect(paste, &QAction::triggered, this,
                    [this] { FilteredPaste(QClipboard::Clipboard); });
        }
    }
    // popup() returns at once, while the menu is still open, so the menu has to delete itself on
    // closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

EditBox::EditBox(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves to the next control, as dialogs expect, instead of entering a tab character.
    setTabChangesFocus(true);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

void CheckBox::nextCheckState() {
    const bool wasChecked = checkState() == Qt::Checked;
    // QCheckBox turns tristate on when the indeterminate state is set. It is turned off again
    // here, after the old state was read, so the box has two states from the click on.
    setTristate(false);
    setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
}

bool CheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    for (QToolButton* button : {m_up, m_down}) {
        // Neither the arrows nor the control itself take the focus, so it stays in the edit while
        // the user clicks.
        button->setFocusPolicy(Qt::NoFocus);
        // A held arrow repeats its clicked signal, first after 400 ms and then every 60 ms, and
        // each signal makes one Step.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(400);
        button->setAutoRepeatInterval(60);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

// The buddy is not owned and must stay alive as long as it is set. With setBuddyInt the number is
// read from and written to its text; with arrowKeys this control filters the buddy's events to
// catch Up and Down.
void UpDown::SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool arrowKeys) {
    m_buddy = buddy;
    m_setBuddyInt = setBuddyInt;
    if (buddy && arrowKeys) {
        buddy->installEventFilter(this);
    }
}

// The lower limit may be the greater number. Position and text are left alone until the next Step
// clamps them.
void UpDown::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

// The result is not clamped: a buddy text that reads as 500 gives 500 even in a range of 0 to 100.
// Step does the clamping.
int UpDown::Pos() const {
    if (m_buddy && m_setBuddyInt) {
        if (const std::optional<int> value = ParseDialogInteger(ToUtf8(m_buddy->text()))) {
            return *value;
        }
    }
    return m_pos;
}

// Works in 64 bits so that a step from INT_MAX or INT_MIN cannot overflow before it is clamped. In
// the initial range, lower 100 and upper 0, low is 0 and high is 100, and the up arrow has a delta
// of -1: 30 becomes 29, and 0 stays 0.
void UpDown::Step(int arrow) {
    const std::int64_t low = std::min(m_lower, m_upper);
    const std::int64_t high = std::max(m_lower, m_upper);
    // The up arrow moves toward the upper limit, even when it is the smaller.
    const std::int64_t delta = m_upper >= m_lower ? arrow : -arrow;
    // A typed number outside the range is first brought to the nearest limit. With lower 0 and
    // upper 100, a 500 counts as 100, so down gives 99 and up leaves 100.
    const std::int64_t current = std::clamp<std::int64_t>(Pos(), low, high);
    m_pos = static_cast<int>(std::clamp(current + delta, low, high));
    WriteBuddy();
}

void UpDown::WriteBuddy() {
    if (m_buddy && m_setBuddyInt) {
        const QString text = QString::number(m_pos);
        // Setting an equal text again would still move the cursor and drop the undo history.
        if (m_buddy->text() != text) {
            m_buddy->setText(text);
        }
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // An edit that was the buddy earlier may still have this filter installed, hence the
    // comparison. While the control is disabled the keys stay with the edit; otherwise returning
    // true keeps them from it.
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // The lower button gets the odd pixel: a height of 21 gives 10 and 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A new QTreeWidget has one column already, which is removed so that the list starts with
    // none.
    setColumnCount(0);
    setHeaderLabels({});
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt handles the event first, so the callback finds the selection already updated.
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
        selectionModel()->setCurrentIndex(indexFromItem(row), QItemSelectionModel::NoUpdate);
    }
}

QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // With no current row Qt answers every move with the first row.
    if (!currentIndex().isValid()) {
        if (action == MoveLeft || action == MoveRight) {
            return {};  // sideways keys choose no row
        }
        // The other moves may take Qt's answer, the first row, but End has to reach the last. An
        // empty list also falls through to Qt.
        if (action == MoveEnd && topLevelItemCount() > 0) {
            return indexFromItem(topLevelItem(topLevelItemCount() - 1));
        }
    }
    return QTreeWidget::moveCursor(action, modifiers);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    // Runs first because it moves the current row; the code below then looks at the row the key
    // landed on. Moves with Ctrl are left out, as they shift the focus without selecting.
    QTreeWidget::keyPressEvent(event);
    // Qt changes no selection when a move stays on the current row (Home on
    // the first row, Up there); the row it lands on is selected all the same.
    constexpr int kMoves[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                              Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    const bool move =
        std::find(std::begin(kMoves), std::end(kMoves), event->key()) != std::end(kMoves);
    QTreeWidgetItem* current = currentItem();
    if (move && !(event->modifiers() & Qt::ControlModifier) && current && !current->isSelected()) {
        selectionModel()->select(currentIndex(),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt emits this signal for the user's and the program's changes alike. It is delivered while
    // the change is being made, when the guard of a program change is still alive.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_programmatic == 0 && onSelChange) {
            onSelChange();
        }
    });
}

// Marks a program change for as long as the object lives, so leaving the function by any path ends
// it. A count instead of a flag lets guards nest: when an inner one ends, 2 drops to 1 and the
// list stays silent.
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

// Reads the selection and not the current row, because a row can be current without being
// selected.
int ListBox::SelectedItem() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ListBox::SelectItem(int index) {
    const Programmatic guard(*this);
    if (index < 0) {
        clearSelection();
    } else {
        setCurrentRow(index);
    }
}

GroupFrame::GroupFrame(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    // Clicks pass through the frame to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupFrame::setText(const QString& text) {
    m_text = text;
    update();
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const int textX = metrics.averageCharWidth() + 2;
    const int textWidth =
        m_text.isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, m_text).width() + 4;
    // The top line runs through the middle of the title's height. Two pixels are taken off the
    // right and bottom so that the second pass, shifted by one, still fits: a width of 100 puts
    // the right edge at 97, then 98.
    const QRect frame = rect().adjusted(0, top, -2, -2);
    const QColor colours[] = {palette().color(QPalette::Mid), palette().color(QPalette::Light)};
    for (int pass = 0; pass < 2; ++pass) {
        const QRect r = frame.translated(pass, pass);
        painter.setPen(colours[pass]);
        // Leaves a gap for the title. With an average character width of 6 and a title 40 wide,
        // textX is 8 and textWidth 44, so the first pass draws up to 6 and goes on from 50.
        if (textWidth > 0) {
            painter.drawLine(r.left(), r.top(), r.left() + textX - 2, r.top());
            painter.drawLine(r.left() + textX + textWidth - 2, r.top(), r.right(), r.top());
        } else {
            painter.drawLine(r.topLeft(), r.topRight());
        }
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (textWidth > 0) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(QRect(textX, 0, textWidth, metrics.height()),
                         Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, m_text);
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
    // setStyle() does not take ownership, so the parent link is what deletes the style along with
    // the box.
    style->setParent(this);
    setStyle(style);
}

// The program's changes to the combo box send no signals.

void ComboBox::InsertItem(int index, const QString& text) {
    const QSignalBlocker block(this);
    // Has to be read before the insertion, since Qt selects the first item put into an empty box.
    // With item 2 selected, inserting at 1 or 2 makes it 3, and inserting at 3 leaves it 2.
    const int selected = currentIndex();
    insertItem(index, text);
    // Adding never changes which item is selected, nor selects one.
    setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
}

void ComboBox::ClearItems() {
    const QSignalBlocker block(this);
    clear();
}

void ComboBox::SelectItem(int index) {
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

// The items must already be in this order, because the search stops at the first one that sorts
// after the text. For "Apple" and "Cherry", "apple" gives 1 and "Zoe" gives 2, the end.
int SortedInsertPosition(const QStringList& items, const QString& text) {
    int position = 0;
    while (position < items.size() &&
           QString::compare(items[position], text, Qt::CaseInsensitive) <= 0) {
        ++position;
    }
    return position;
}

QString ControlText(const QWidget* widget) {
    if (!widget) {
        return {};
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
        QString text = box->toPlainText();
        // QPlainTextEdit separates lines with a bare LF. SetControlText converts the other way, so
        // "a", CR LF, "b" reads back as it was set.
        text.replace(u'\n', QStringLiteral("\r\n"));
        return text;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    // GroupFrame does not declare Q_OBJECT, so qobject_cast cannot be used for it.
    if (const auto* group = dynamic_cast<const GroupFrame*>(widget)) {
        return group->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    return widget->windowTitle();
}

void SetControlText(QWidget* widget, const QString& text) {
    if (!widget) {
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
        // Like the platform edit, a new text is shown from its start.
        line->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box->setPlainText(plain);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* group = dynamic_cast<GroupFrame*>(widget)) {
        group->setText(text);
    } else {
        widget->setWindowTitle(text);
    }
}

void SelectAllText(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->selectAll();
    }
}

// CustomizeWindowHint switches off the default buttons, leaving just those listed. Changing the
// flags hides a window that is already visible, so this belongs before showing it.
void SetDialogWindowFlags(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void FocusFirstTabStop(QWidget* window) {
    if (!window) {
        return;
    }
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child is not visible until its window is, so isHidden(), which reports only explicit
        // hiding, lets this work before the window is shown.
        if (child->focusPolicy() == Qt::StrongFocus && child->isEnabled() && !child->isHidden()) {
            child->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace dravik::ui::qt
