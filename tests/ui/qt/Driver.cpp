// The test driver on Qt: QTest's key and mouse events on the real widgets.

#include "tests/ui/Driver.h"

#include "tests/ui/qt/QtTestSupport.h"
#include "ui/PropertySheet.h"
#include "ui/qt/Native.h"
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace dravik::test {

namespace {

using ui::qt::HandleOf;
using ui::qt::WidgetOf;

// One key click as QTest wants it: a chord such as Key::ControlTab needs a modifier beside the
// key, so StrokeOf hands both back together.
struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Chords come apart here: Key::SelectAll becomes Key_A with Ctrl, so the widget's own shortcut
// does the selecting. The switch has no default, which lets a compiler warn when a new Key has no
// case.
KeyStroke StrokeOf(Key key) {
    switch (key) {
        case Key::Return:
            return {Qt::Key_Return, {}};
        case Key::Escape:
            return {Qt::Key_Escape, {}};
        case Key::Tab:
            return {Qt::Key_Tab, {}};
        case Key::ControlTab:
            return {Qt::Key_Tab, Qt::ControlModifier};
        case Key::Left:
            return {Qt::Key_Left, {}};
        case Key::Right:
            return {Qt::Key_Right, {}};
        case Key::Up:
            return {Qt::Key_Up, {}};
        case Key::Down:
            return {Qt::Key_Down, {}};
        case Key::Home:
            return {Qt::Key_Home, {}};
        case Key::End:
            return {Qt::Key_End, {}};
        case Key::Space:
            return {Qt::Key_Space, {}};
        case Key::Backspace:
            return {Qt::Key_Backspace, {}};
        case Key::Delete:
            return {Qt::Key_Delete, {}};
        case Key::SelectAll:
            return {Qt::Key_A, Qt::ControlModifier};
        case Key::ControlSpace:
            return {Qt::Key_Space, Qt::ControlModifier};
    }
    // Reached only by a value outside the cases above; the function still has to return a stroke.
    return {Qt::Key_unknown, {}};
}

}  // namespace

// Sends press and release straight to the widget, whichever widget has the focus. ADD_FAILURE does
// not end the test, so with no widget the function returns before it could use the null pointer.
void Press(ui::WindowHandle control, Key key) {
    QWidget* widget = WidgetOf(control);
    if (!widget) {
        ADD_FAILURE() << "no window to press a key in";
        return;
    }
    // QTest does not move the focus itself; handlers that ask which widget has the focus must find
    // this one.
    widget->setFocus(Qt::OtherFocusReason);
    const KeyStroke stroke = StrokeOf(key);
    QTest::keyClick(widget, stroke.key, stroke.modifiers);
}

void PressMnemonic(ui::WindowHandle control, char letter) {
    QWidget* widget = WidgetOf(control);
    if (!widget) {
        ADD_FAILURE() << "no window to press a key in";
        return;
    }
    widget->setFocus(Qt::OtherFocusReason);
    // Qt's codes for the letter keys are those of the capitals: 'o' becomes 'O', 0x4F, which is
    // Qt::Key_O. Without toUpper a small letter would name another key or none.
    QTest::keyClick(widget, static_cast<Qt::Key>(QChar(letter).toUpper().unicode()),
                    Qt::AltModifier);
    // A button's key shows the button pressed for a moment and clicks it
    // then.
    const QList<QAbstractButton*> buttons = widget->window()->findChildren<QAbstractButton*>();
    // qWaitFor runs the event loop between its checks, so the timer that releases the button can
    // fire. In a window without buttons none_of holds at once and nothing is waited for.
    const bool released = QTest::qWaitFor([&buttons] {
        return std::none_of(buttons.begin(), buttons.end(),
                            [](const QAbstractButton* button) { return button->isDown(); });
    });
    EXPECT_TRUE(released) << "a button stays pressed";
}

// Types where the edit's cursor or selection is; text already there is not cleared first. Each
// character is a click of its own, so the edit's filters see them one by one.
void Type(ui::WindowHandle edit, std::string_view text) {
    QWidget* widget = WidgetOf(edit);
    if (!widget) {
        ADD_FAILURE() << "no edit to type into";
        return;
    }
    widget->setFocus(Qt::OtherFocusReason);
    // QTest knows the keys of ASCII only; other characters arrive as a key
    // event that carries the character, as an input method sends them.
    for (const QChar c : ui::qt::FromUtf8(text)) {
        // 'a' (0x61) takes the first branch and 'é' (0xE9) the second; 0x7F is the last value sent
        // as a plain key.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void Click(ui::WindowHandle control) {
    QWidget* widget = WidgetOf(control);
    if (!widget) {
        ADD_FAILURE() << "no control to click";
        return;
    }
    // A check box on its box, where a user aims; anything else in its middle.
    const QPoint at = qobject_cast<QCheckBox*>(widget)
                          ? QPoint(widget->height() / 2, widget->height() / 2)
                          : widget->rect().center();
    // The position is in the widget's own coordinates. A check box 20 pixels high is clicked at
    // (10, 10) however long its text is, while a button of 80 by 20 is clicked near its middle.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// A row outside the list, negative ones included, has no item and fails the test before any click.
void ClickRow(ui::WindowHandle listBox, int row) {
    auto* list = qobject_cast<QListWidget*>(WidgetOf(listBox));
    if (!list || !list->item(row)) {
        ADD_FAILURE() << "no list row " << row << " to click";
        return;
    }
    // The item's rectangle is in the viewport's coordinates, and the viewport is the child that
    // receives a list's mouse events, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Rows are the top-level items of the tree; a handle to another kind of widget fails the cast and
// is reported like a missing row.
void DoubleClickRow(ui::WindowHandle listView, int row) {
    auto* view = qobject_cast<QTreeWidget*>(WidgetOf(listView));
    if (!view || !view->topLevelItem(row)) {
        ADD_FAILURE() << "no list view row " << row << " to double-click";
        return;
    }
    // As in ClickRow, the viewport takes the mouse events and the item's rectangle is in its
    // coordinates.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualItemRect(view->topLevelItem(row)).center());
}

// The arrows are child tool buttons found by object name, so an up-down control has to name them
// "up" and "down" for this to work.
void ClickArrow(ui::WindowHandle upDown, Arrow arrow) {
    QWidget* widget = WidgetOf(upDown);
    auto* button =
        widget ? widget->findChild<QToolButton*>(arrow == Arrow::Up ? "up" : "down") : nullptr;
    // One check serves both a handle without a widget and a widget without such a button.
    if (!button) {
        ADD_FAILURE() << "no up-down arrow to click";
        return;
    }
    // Without a position QTest clicks the middle of the button.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Two pixels in from the right edge and halfway down: a control of 80 by 20 is clicked at (78,
// 10). Unlike Click, a handle without a widget is passed over and no failure is added.
void ClickNearRightEnd(ui::WindowHandle control) {
    if (QWidget* widget = WidgetOf(control)) {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(widget->width() - 2, widget->height() / 2));
    }
}

namespace {

// Finds the tab widget by its object name, "tabs", at any depth in the sheet's window. The failure
// is reported here, so the callers only choose what to return for null.
QTabWidget* TabsOf(const CPropertySheet& sheet) {
    QWidget* window = WidgetOf(sheet.GetSafeHwnd());
    auto* tabs = window ? window->findChild<QTabWidget*>(QStringLiteral("tabs")) : nullptr;
    if (!tabs) {
        ADD_FAILURE() << "the sheet shows no tabs";
    }
    return tabs;
}

}  // namespace

// Gives the bar and not the tab widget around it, because the bar is what has the focus and draws
// the tabs.
ui::WindowHandle TabStrip(const CPropertySheet& sheet) {
    QTabWidget* tabs = TabsOf(sheet);
    return tabs ? HandleOf(tabs->tabBar()) : nullptr;
}

// tabRect is in the bar's coordinates, so the click has to go to the bar for the point to fit.
void ClickTab(const CPropertySheet& sheet, int index) {
    if (QTabWidget* tabs = TabsOf(sheet)) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
}

// Goes through Press, so the bar gets the focus before the key arrives.
void PressOnTabs(const CPropertySheet& sheet, Key key) {
    if (QTabWidget* tabs = TabsOf(sheet)) {
        Press(HandleOf(tabs->tabBar()), key);
    }
}

int TabCount(const CPropertySheet& sheet) {
    QTabWidget* tabs = TabsOf(sheet);
    return tabs ? tabs->count() : 0;
}

std::string TabText(const CPropertySheet& sheet, int index) {
    QTabWidget* tabs = TabsOf(sheet);
    return tabs ? ui::qt::ToUtf8(tabs->tabText(index)) : std::string();
}

// -1 stands both for a sheet without a tab widget and, as QTabWidget has it, for one without a
// current tab.
int CurrentTab(const CPropertySheet& sheet) {
    QTabWidget* tabs = TabsOf(sheet);
    return tabs ? tabs->currentIndex() : -1;
}

// Asks as a user's close would: the window gets a close event and may refuse it, so it can still
// be open afterwards.
void CloseWindow(ui::WindowHandle window) {
    if (QWidget* widget = WidgetOf(window)) {
        widget->close();
    }
}

// Position is relative to the parent widget. Width and height come from the rectangle's own size,
// since QRect's right() is left + width - 1 and a difference of edges would be one short.
Box Geometry(ui::WindowHandle control) {
    const QWidget* widget = WidgetOf(control);
    if (!widget) {
        return {};
    }
    const QRect r = widget->geometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

ui::WindowHandle Focused() {
    return HandleOf(QApplication::focusWidget());
}

// The styles draw a focus rectangle once the keyboard has moved the focus
// in the window, on the tab bar's current tab and on a view's current row.
bool ShowsFocusCue(ui::WindowHandle control) {
    QWidget* widget = WidgetOf(control);
    // All three must hold: the control exists, has the focus, and its window has seen the keyboard
    // change the focus. A focus set by a mouse click or by code alone does not set that attribute.
    if (!widget || !widget->hasFocus() ||
        !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return false;
    }
    // A bar without tabs has the current index -1, so there is no tab to draw the cue on.
    if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        return bar->currentIndex() >= 0;
    }
    // Covers lists and trees through their common base class; with no current row the index is
    // invalid and no cue counts as shown.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        return view->currentIndex().isValid();
    }
    return true;
}

// False for a handle without a widget, and for a widget that is disabled only through its parent.
bool IsEnabled(ui::WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->isEnabled();
}

// Qt counts a widget as visible only while its ancestors are too, so a control on a hidden page
// gives false.
bool IsVisible(ui::WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    return widget && widget->isVisible();
}

// Tries the single-line edit, then the multi-line one. qobject_cast of null is null, so a missing
// widget passes through both and ends at the empty string.
std::string SelectedText(ui::WindowHandle edit) {
    QWidget* widget = WidgetOf(edit);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        return ui::qt::ToUtf8(line->selectedText());
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        // Qt separates the selected paragraphs with U+2029; the control's text
        // has CR LF there.
        QString selected = box->textCursor().selectedText();
        // Two selected lines "a" and "b" come from Qt as a, U+2029, b and leave here as "a\r\nb".
        selected.replace(QChar(0x2029), QStringLiteral("\r\n"));
        return ui::qt::ToUtf8(selected);
    }
    return {};
}

std::string ColumnHeading(ui::WindowHandle listView, int column) {
    auto* view = qobject_cast<QTreeWidget*>(WidgetOf(listView));
    return view ? ui::qt::ToUtf8(view->headerItem()->text(column)) : std::string();
}

// The current item, which need not be a selected one. The result is -1 with no current item, and
// also for an item nested below the top level.
int FocusedRow(ui::WindowHandle listView) {
    auto* view = qobject_cast<QTreeWidget*>(WidgetOf(listView));
    QTreeWidgetItem* current = view ? view->currentItem() : nullptr;
    return current ? view->indexOfTopLevelItem(current) : -1;
}

std::string Title(ui::WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    return widget ? ui::qt::ToUtf8(widget->windowTitle()) : std::string();
}

// The parent widget serves as the owner, so for a control this is the widget that contains it.
ui::WindowHandle Owner(ui::WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    return widget ? HandleOf(widget->parentWidget()) : nullptr;
}

ui::WindowHandle ActiveWindow() {
    return HandleOf(QApplication::activeWindow());
}

// Controls are found by object name: id 202 is looked up as "id202". The search goes through all
// depths, so a control on a sheet's page is found from the sheet's window.
ui::WindowHandle ControlIn(ui::WindowHandle window, int id) {
    QWidget* widget = WidgetOf(window);
    return widget ? HandleOf(widget->findChild<QWidget*>(QStringLiteral("id%1").arg(id))) : nullptr;
}

// "qt_msgbox_label" is the object name QMessageBox gives its text label; any other window gives an
// empty string.
std::string MessageText(ui::WindowHandle box) {
    QWidget* widget = WidgetOf(box);
    auto* label = widget ? widget->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
    return label ? ui::qt::ToUtf8(label->text()) : std::string();
}

// Reads the actions attached to the window's widget. Separators stay in as empty strings, so a
// position in the result is the index ChooseSystemMenuItem takes.
std::vector<std::string> SystemMenuItems(ui::WindowHandle window) {
    std::vector<std::string> items;
    if (QWidget* widget = WidgetOf(window)) {
        for (const QAction* action : widget->actions()) {
            items.push_back(action->isSeparator() ? std::string() : ui::qt::ToUtf8(action->text()));
        }
    }
    return items;
}

void ChooseSystemMenuItem(ui::WindowHandle window, int index) {
    QWidget* widget = WidgetOf(window);
    // The null test comes first because the last test reads the widget's actions. With three
    // actions the indexes 0 to 2 pass.
    if (!widget || index < 0 || index >= widget->actions().size()) {
        ADD_FAILURE() << "no system menu item " << index;
        return;
    }
    widget->actions()[index]->trigger();
}

namespace {

// The room a list's cell or heading and a tab leave at each side of their
// text: without it the text touches the edge or ends in "...".
constexpr int kSideRoom = 4;

// The second value tells whether the text fits: one 52 pixels wide needs 52 + 2 * 4 = 60, so a
// width of 60 passes and 59 does not.
Label Roomy(const QFontMetrics& metrics, const QString& text, int width) {
    return {ui::qt::ToUtf8(text), metrics.horizontalAdvance(text) + 2 * kSideRoom <= width};
}

}  // namespace

// Collects by kind, not by position: first the labels, then the lists, then the tabs, each found
// at any depth below the window.
std::vector<Label> Labels(ui::WindowHandle window) {
    std::vector<Label> labels;
    QWidget* widget = WidgetOf(window);
    if (!widget) {
        return labels;
    }
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            // Needs no side room, unlike Roomy: a label's text may fill its width exactly.
            labels.push_back({ui::qt::ToUtf8(label->text()), label->fontMetrics().horizontalAdvance(
                                                                 label->text()) <= label->width()});
        }
    }
    for (const QTreeWidget* list : widget->findChildren<QTreeWidget*>()) {
        const QHeaderView* header = list->header();
        for (int column = 0; column < list->columnCount(); ++column) {
            const int width = list->columnWidth(column);
            // A heading is measured in the header's font, which may differ from the list's. An
            // empty heading is still added, while empty cells are left out below.
            labels.push_back(Roomy(header->fontMetrics(), list->headerItem()->text(column), width));
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                const QString cell = list->topLevelItem(row)->text(column);
                if (!cell.isEmpty()) {
                    labels.push_back(Roomy(list->fontMetrics(), cell, width));
                }
            }
        }
    }
    for (const QTabBar* tabs : widget->findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            labels.push_back(
                Roomy(tabs->fontMetrics(), tabs->tabText(i), tabs->tabRect(i).width()));
        }
    }
    return labels;
}

// Looks only at the application's override cursor, which is null while none is set; a cursor set
// on a single widget does not count.
bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Events are processed between the checks, so `done` can wait for something a timer or a queued
// signal brings about.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

// The call inside takes a QWidget*, so it picks the other overload, which waits for activation,
// and does not recurse.
bool ShowActive(ui::WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    return widget && ShowActive(widget);
}

void ProcessEvents() {
    QApplication::processEvents();
}

// Spelling out std::function<void(QWidget*)> selects the overload that takes a widget, not this
// one again. The action is captured by copy because it runs after this function has returned.
void WhenModalShows(std::function<void(ui::WindowHandle)> action, int timeoutMs) {
    WhenModalShows(
        std::function<void(QWidget*)>([action](QWidget* window) { action(HandleOf(window)); }),
        timeoutMs);
}

}  // namespace dravik::test
