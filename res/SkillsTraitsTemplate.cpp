// Dialog template 135: the Skills and Traits page.

#include "res/ComposedName.h"
#include "res/PageCaption.h"
#include "res/SkillsTraitsIds.h"
#include "res/Templates.h"

#include <array>
#include <cstddef>

namespace dravik::res {

using namespace ui;

namespace {

// Skills in two columns of nine rows; each row: label, edit with its
// up-down control, "%", "Tag".
constexpr int kSkillRows = 9;
constexpr int kSkillTop = 7;
constexpr int kSkillPitch = 13;
constexpr int kSkillColumnX[] = {7, 184};
constexpr int kLabelWidth = 64;
constexpr int kEditX = kLabelWidth + 3;  // from the column's left edge
constexpr int kEditWidth = 36;           // 32767 beside the arrows

// Traits below them in four columns of seven.
constexpr int kTraitRows = 7;
constexpr int kTraitTop = 133;
constexpr int kTraitPitch = 12;
constexpr int kTraitColumnX[] = {7, 92, 177, 262};
constexpr int kTraitWidth = 80;

// Every "Tag" box reads the same, so each is named after its skill.
constexpr std::string_view kTag = "Tag";
constexpr auto kTagNames = [] {
    std::array<ComposedName, kSkillCount> names{};
    for (int skill = 0; skill < kSkillCount; ++skill) {
        names[skill] = {kTag, kSkills[skill].name};
    }
    return names;
}();

constexpr auto kControls = [] {
    std::array<ControlTemplate, kSkillCount * 5 + kTraitCount> controls{};
    std::size_t n = 0;
    for (int skill = 0; skill < kSkillCount; ++skill) {
        const int x = kSkillColumnX[skill / kSkillRows];
        const int y = kSkillTop + (skill % kSkillRows) * kSkillPitch;
        const SkillControls& ids = kSkillControls[skill];
        // The up-down control follows its edit: it takes it as its buddy.
        controls[n++] = {
            kIdStatic, ControlKind::Label, kSkills[skill].label.data(), x, y + 2, kLabelWidth,
            8,         kAlignRight};
        controls[n++] = {ids.edit, ControlKind::Edit, nullptr, x + kEditX,
                         y,        kEditWidth,        12,      kAutoHScroll | kBorder | kTabStop};
        controls[n++] = {ids.upDown, ControlKind::UpDown, nullptr, x + kEditX + kEditWidth, y, 11,
                         12,         kSpinStyle};
        controls[n++] = {
            kIdStatic, ControlKind::Label, "%", x + kEditX + kEditWidth + 2, y + 2, 8, 8, 0};
        controls[n++] = {ids.tag,     ControlKind::CheckBox,
                         kTag.data(), x + kEditX + kEditWidth + 12,
                         y + 1,       30,
                         10,          kTabStop,
                         0,           kTagNames[skill].c_str()};
    }
    for (int trait = 0; trait < kTraitCount; ++trait) {
        controls[n++] = {TraitCheckBoxId(trait),
                         ControlKind::CheckBox,
                         kTraits[trait].caption.data(),
                         kTraitColumnX[trait / kTraitRows],
                         kTraitTop + (trait % kTraitRows) * kTraitPitch,
                         kTraitWidth,
                         10,
                         kTabStop};
    }
    return controls;
}();

}  // namespace

extern const DialogTemplate kSkillsTraitsTemplate{
    IDD_SKILLS_TRAITS, kPageCaption<Page::SkillsTraits>.data(), 347, 221, 8, kControls};

}  // namespace dravik::res
