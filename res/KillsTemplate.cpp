// Dialog template 136: the Kills page.

#include "res/KillsIds.h"
#include "res/PageCaption.h"
#include "res/Templates.h"

#include <array>
#include <cstddef>

namespace dravik::res {

using namespace ui;

namespace {

// Three columns, top to bottom: slots 0-14, 15-29, and 30-40 with 42 and
// 43. Each row: right-aligned label, edit with its up-down control.
constexpr int kRowsPerColumn = 15;
constexpr int kTop = 7;
constexpr int kPitch = 14;
constexpr int kColumnX[] = {7, 121, 235};
constexpr int kLabelWidth = 68;
constexpr int kEditX = kLabelWidth + 3;  // from the column's left edge
// Wide enough for -16383 beside the arrows.
constexpr int kEditWidth = 38;

constexpr auto kControls = [] {
    std::array<ControlTemplate, kKillControls.size() * 3> controls{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kKillControls.size(); ++i) {
        const KillControls& kill = kKillControls[i];
        const int x = kColumnX[i / kRowsPerColumn];
        const int y = kTop + static_cast<int>(i % kRowsPerColumn) * kPitch;
        controls[n++] = {
            kIdStatic, ControlKind::Label, kKills[kill.slot].label.data(), x, y + 2, kLabelWidth,
            8,         kAlignRight};
        controls[n++] = {
            kill.edit, ControlKind::Edit, nullptr, x + kEditX,
            y,         kEditWidth,        12,      kNumber | kAutoHScroll | kBorder | kTabStop};
        controls[n++] = {kill.upDown, ControlKind::UpDown, nullptr, x + kEditX + kEditWidth, y, 11,
                         12,          kSpinStyle};
    }
    return controls;
}();

}  // namespace

extern const DialogTemplate kKillsTemplate{IDD_KILLS, kPageCaption<Page::Kills>.data(), 347, 221, 8,
                                           kControls};

}  // namespace dravik::res
