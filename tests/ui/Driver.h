#pragma once

#include "ui/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CPropertySheet;

// What a GUI test does to the layer's windows, the way a user would: keys,
// typed text, clicks, and what the user then sees. Each backend has its own
// implementation (tests/ui/qt/, tests/ui/win32/), so the tests above it run
// on both.
namespace dravik::test {

enum class Key {
    Return,
    Escape,
    Tab,
    ControlTab,  // the next page of a property sheet
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    Backspace,
    Delete,
    SelectAll,     // Ctrl+A in an edit
    ControlSpace,  // Ctrl+Space: a list view's focused row in or out of the selection
};

// Gives `control` the focus and presses `key` there.
void Press(ui::WindowHandle control, Key key);
// Gives `control` the focus and presses Alt with `letter`, the key of a
// control whose text underlines it ("&Apply": 'a').
void PressMnemonic(ui::WindowHandle control, char letter);
// Gives the edit the focus and types `text` (UTF-8) at its caret, one
// character at a time, as the keyboard would.
void Type(ui::WindowHandle edit, std::string_view text);
// A left click on the control: a button's middle, a check box's box.
void Click(ui::WindowHandle control);
// A left click near the control's right end, where a short caption leaves
// the control blank.
void ClickNearRightEnd(ui::WindowHandle control);
// A click on a row of a list box, and a double click on a row of a list
// view.
void ClickRow(ui::WindowHandle listBox, int row);
void DoubleClickRow(ui::WindowHandle listView, int row);
// A click on an up-down control's arrow.
enum class Arrow { Up, Down };
void ClickArrow(ui::WindowHandle upDown, Arrow arrow);
// A click on a property sheet's tab, and a key pressed on its tabs.
void ClickTab(const CPropertySheet& sheet, int index);
void PressOnTabs(const CPropertySheet& sheet, Key key);
// The control that shows a property sheet's tabs and takes their keys.
ui::WindowHandle TabStrip(const CPropertySheet& sheet);
// The tabs a property sheet shows, and which is in front.
int TabCount(const CPropertySheet& sheet);
std::string TabText(const CPropertySheet& sheet, int index);
int CurrentTab(const CPropertySheet& sheet);
// The window's close box.
void CloseWindow(ui::WindowHandle window);

// Where a control is, in pixels of its parent's client area.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }  // one past the last column
};
Box Geometry(ui::WindowHandle control);

// The window with the keyboard focus, or null.
ui::WindowHandle Focused();
// Whether the control has the focus and shows it as the keyboard's: a
// focus rectangle, on a tab strip's front tab or a list's focused row.
bool ShowsFocusCue(ui::WindowHandle control);
bool IsEnabled(ui::WindowHandle window);
bool IsVisible(ui::WindowHandle window);
// The selected part of an edit's text.
std::string SelectedText(ui::WindowHandle edit);

// A list view's column heading, and the row with the focus (-1: none).
std::string ColumnHeading(ui::WindowHandle listView, int column);
int FocusedRow(ui::WindowHandle listView);

// A top-level window's title, its owner, and the active window.
std::string Title(ui::WindowHandle window);
ui::WindowHandle Owner(ui::WindowHandle window);
ui::WindowHandle ActiveWindow();
// The control with `id` anywhere inside `window`, a property sheet's pages
// included; null when there is none.
ui::WindowHandle ControlIn(ui::WindowHandle window, int id);
// The text of a message box.
std::string MessageText(ui::WindowHandle box);
// The items of a window's system menu, an empty text for a separator, and
// choosing one of them.
std::vector<std::string> SystemMenuItems(ui::WindowHandle window);
void ChooseSystemMenuItem(ui::WindowHandle window, int index);
// The texts a window shows as labels, list views' headings and cells, and
// tabs, and whether each shows its whole text (a heading, a cell or a tab
// with some room at its sides).
struct Label {
    std::string text;
    bool whole = false;
};
std::vector<Label> Labels(ui::WindowHandle window);

// Whether the program shows the wait cursor now.
bool WaitCursorShown();

// Shows a window and waits (bounded) until it is active, so focus works.
bool ShowActive(ui::WindowHandle window);
// Runs the events already queued (posted notifications, repaints).
void ProcessEvents();
// Runs events until `done` holds or `timeoutMs` has passed; whether it held.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 2000);
// Runs `action` on the next modal window (a message box too) that opens within `timeoutMs`; the
// window is then closed if the action left it open. When none appears in
// time, the test fails and every modal window is closed, so nothing waits
// forever.
void WhenModalShows(std::function<void(ui::WindowHandle)> action, int timeoutMs = 5000);

}  // namespace dravik::test
