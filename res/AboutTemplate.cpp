// Dialog template 100: the About box.

#include "dravik/Version.h"
#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

namespace {

constexpr ControlTemplate kControls[] = {
    {kIdStatic, ControlKind::Icon, nullptr, 11, 17, 20, 20, 0, IDR_MAINFRAME},
    {kIdStatic, ControlKind::Label, "Dravik - Fallout Tactics Character Editor " DRAVIK_VERSION, 40,
     10, 153, 8, 0},
    {kIdStatic, ControlKind::Label, "Copyright \u00a9 2026 the Dravik developers", 40, 20, 165, 9,
     0},
    {1, ControlKind::DefPushButton, "OK", 210, 5, 32, 14, kTabStop},
    // Dravik has no web site; the line says where to read on.
    {kIdStatic, ControlKind::Label, "See README.md at the top of Dravik's source.", 40, 35, 185, 9,
     0},
    // The line above says where to read on, not what the text is.
    {IDC_README, ControlKind::Edit, nullptr, 10, 55, 230, 175,
     kMultiLine | kReadOnly | kVScroll | kBorder | kTabStop, 0, "README"},
};

}  // namespace

extern const DialogTemplate kAboutTemplate{IDD_ABOUTBOX, "About Dravik", 252, 241, 8, kControls};

}  // namespace dravik::res
