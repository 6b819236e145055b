// Dialog template 132: the savegame picker.

#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

namespace {

// Ids 1 and 2 are the Windows numbers for OK and Cancel. The path edit ends at 79 + 134 = 213, and
// the Change button at 218 + 35 = 253, flush with the list's right edge at 38 + 215.
constexpr ControlTemplate kControls[] = {
    {1, ControlKind::DefPushButton, "Open", 44, 250, 50, 14, kTabStop},
    {2, ControlKind::PushButton, "Cancel", 122, 250, 50, 14, kTabStop},
    {IDC_ABOUT, ControlKind::PushButton, "About...", 198, 250, 50, 14, kTabStop},
    {IDC_SAVEGAME_LIST, ControlKind::ListView, nullptr, 38, 135, 215, 100,
     kReport | kSingleSel | kShowSelAlways | kBorder | kTabStop},
    // The label comes first: it names the field that follows it.
    {kIdStatic, ControlKind::Label, "Game Path:", 38, 120, 39, 10, 0},
    {IDC_GAME_PATH, ControlKind::Edit, nullptr, 79, 118, 134, 12,
     kReadOnly | kAutoHScroll | kBorder | kTabStop},
    {IDC_CHANGE_PATH, ControlKind::PushButton, "Change...", 218, 118, 35, 12, kTabStop},
    {kIdStatic, ControlKind::GroupBox, "Select Savegame:", 32, 108, 228, 132, 0},
    {IDC_TITLE_PICTURE, ControlKind::Bitmap, nullptr, 13, 7, 265, 95, 0, IDB_TITLE},
};

}  // namespace

// FindDialogTemplate takes this address from another source file, so the constant needs external
// linkage.
extern const DialogTemplate kPickerTemplate{IDD_DRAVIK_DIALOG, "Dravik", 291, 276, 8, kControls};

}  // namespace dravik::res
