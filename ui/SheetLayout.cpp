/*
 * Keeps the sheet's buttons in one table, which the button list and the id lookup both read, next
 * to the arithmetic that places the row and steps between pages.
 */
#include "ui/SheetLayout.h"

#include "ui/PropertySheet.h"
#include "ui/Types.h"

namespace dravik::ui {

namespace {

constexpr SheetButton kButtons[] = {{kIdOk, "OK", kSheetOk},
                                    {kIdCancel, "Cancel", kSheetCancel},
                                    {kIdApplyNow, "&Apply", kSheetApplyNow},
                                    {kIdHelp, "Help", 0}};

}  // namespace

std::span<const SheetButton> SheetButtons(bool withHelp) {
    // Help has to stay last in the table, as it is left out by taking only the first three.
    return std::span<const SheetButton>(kButtons).first(withHelp ? 4 : 3);
}

int SheetPressFor(int id) {
    for (const SheetButton& button : kButtons) {
        if (button.id == id) {
            return button.press;
        }
    }
    return 0;
}

int FirstSheetButtonLeft(int right, int count, int buttonWidth, int gap) {
    // With right 300, three buttons 50 wide and a gap of 4: 300 - 150 - 8 = 142.
    return right - count * buttonWidth - (count - 1) * gap;
}

int PageStep(PageKey key, bool shift) {
    switch (key) {
        case PageKey::Tab:
            return shift ? -1 : +1;
        case PageKey::PageDown:
            return +1;
        case PageKey::PageUp:
            return -1;
    }
    return 0;
}

}  // namespace dravik::ui
