#include "editor/KillsPage.h"

#include "character/CharacterTables.h"
#include "editor/LabelOrder.h"
#include "res/KillsIds.h"
#include "res/Resources.h"

#include <array>
#include <cstddef>

namespace {

using dravik::editor::Accessor;
using dravik::editor::PageField;
using dravik::res::kKillControls;

constexpr short kLower = -16383;
constexpr short kUpper = 16383;

// The counters, alphabetical by label.
constexpr auto kFields = [] {
    const auto order = dravik::editor::SortedByLabel(
        dravik::editor::Indices<kKillControls.size()>(),
        [](int i) { return dravik::kKills[kKillControls[i].slot].label; });
    std::array<PageField, kKillControls.size()> fields{};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const auto& controls = kKillControls[order[k]];
        fields[k] = {controls.edit, controls.upDown, kLower,
                     kUpper,        Accessor::Kills, controls.slot};
    }
    return fields;
}();
static_assert(dravik::kKills[kFields.front().index].label == "APC:" &&
              dravik::kKills[kFields.back().index].label == "Wolf:");

}  // namespace

CDravikEditPage3::CDravikEditPage3() : CDravikEditPage(dravik::res::IDD_KILLS, kFields) {}
