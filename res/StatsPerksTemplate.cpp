// Dialog template 133: the Stats and Perks page.

#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Label, "Name:", 7, 9, 30, 8, 0},
    {1005, ControlKind::Edit, nullptr, 40, 7, 65, 12, kAutoHScroll | kBorder | kTabStop},
    {-1, ControlKind::Label, "Strength:", 7, 41, 45, 8, kAlignRight},
    {1074, ControlKind::Edit, nullptr, 55, 39, 30, 12, kNumber | kBorder | kTabStop},
    {1122, ControlKind::UpDown, nullptr, 85, 39, 11, 12, kSpinStyle},
    {-1, ControlKind::Label, "Exp.:", 120, 9, 55, 8, kAlignRight},
    {1073, ControlKind::Edit, nullptr, 178, 7, 40, 12, kNumber | kBorder | kTabStop},
};

}  // namespace

extern const DialogTemplate kStatsPerksTemplate{
    IDD_STATS_PERKS, "Stats && Perks", 357, 221, "MS Sans Serif", 8, kControls};

}  // namespace dravik::res
