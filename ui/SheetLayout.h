#pragma once

#include <span>

// What both backends' property sheet windows are made of, and how they lay
// it out (ui/qt/PropertySheet.cpp, ui/win32/PropertySheet.cpp).
namespace dravik::ui {

// One of the buttons under the tabs: its id, its text and the button
// PressButton presses for it (0: none).
struct SheetButton {
    int id;
    const char* text;
    int press;
};

// OK, Cancel, Apply and, when a page asks for it, Help; left to right.
std::span<const SheetButton> SheetButtons(bool withHelp);

// The press of the button with this id; 0 when it presses none.
int SheetPressFor(int id);

// In dialog units of the sheet's font: the margin round the tabs and under
// the buttons, a button's size and the gap between two buttons.
inline constexpr int kSheetMargin = 7;
inline constexpr int kSheetButtonWidth = 50;
inline constexpr int kSheetButtonHeight = 14;
inline constexpr int kSheetButtonGap = 4;

// The left edge of the first of `count` buttons right-aligned at `right`
// (pixels; `right` is just past the tabs).
int FirstSheetButtonLeft(int right, int count, int buttonWidth, int gap);

// The keys that, with Ctrl held, go to another page wherever the focus is
// in the sheet.
enum class PageKey { Tab, PageDown, PageUp };

// How many pages such a key goes on: Tab and PageDown to the next page,
// Shift+Tab and PageUp to the one before.
int PageStep(PageKey key, bool shift);

}  // namespace dravik::ui
