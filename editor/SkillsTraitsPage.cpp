#include "editor/SkillsTraitsPage.h"

#include "character/CharacterTables.h"
#include "editor/LabelOrder.h"
#include "res/Resources.h"
#include "res/SkillsTraitsIds.h"

#include <array>

namespace {

using dravik::kSkillCount;
using dravik::kTraitCount;
using dravik::editor::Accessor;
using dravik::editor::Indices;
using dravik::editor::PageField;
using dravik::editor::SortedByLabel;
using dravik::res::kSkillControls;
using dravik::res::TraitCheckBoxId;

constexpr auto kSkillOrder =
    SortedByLabel(Indices<kSkillCount>(), [](int skill) { return dravik::kSkills[skill].label; });
constexpr auto kTraitOrder =
    SortedByLabel(Indices<kTraitCount>(), [](int trait) { return dravik::kTraits[trait].caption; });
static_assert(dravik::kSkills[kSkillOrder.front()].name == "Barter" &&
              dravik::kSkills[kSkillOrder.back()].name == "Unarmed");
static_assert(dravik::kTraits[kTraitOrder.front()].caption == "Beta Software" &&
              dravik::kTraits[kTraitOrder.back()].caption == "Vat Skin");

constexpr short kSkillLower = 0;
constexpr short kSkillUpper = 32767;

// The skills (Barter first), then their tags, then the traits (Beta Software
// first).
constexpr auto kFields = [] {
    std::array<PageField, 2 * kSkillCount + kTraitCount> fields{};
    int n = 0;
    for (const int skill : kSkillOrder) {
        const auto& controls = kSkillControls[skill];
        fields[n++] = {controls.edit, controls.upDown, kSkillLower,
                       kSkillUpper,   Accessor::Skill, skill};
    }
    for (const int skill : kSkillOrder) {
        fields[n++] = {kSkillControls[skill].tag, 0, 0, 0, Accessor::Tag, skill};
    }
    for (const int trait : kTraitOrder) {
        fields[n++] = {TraitCheckBoxId(trait), 0, 0, 0, Accessor::Trait, trait};
    }
    return fields;
}();

}  // namespace

CDravikEditPage2::CDravikEditPage2() : CDravikEditPage(dravik::res::IDD_SKILLS_TRAITS, kFields) {}
