#include "editor/ResistancesPage.h"

#include "character/CharacterTables.h"
#include "res/ResistancesIds.h"
#include "res/Resources.h"

namespace {

using dravik::DamageType;
using dravik::Statistic;
using dravik::editor::Accessor;
using dravik::editor::PageField;
using dravik::res::IDC_POISON;
using dravik::res::IDC_RADIATION;
using dravik::res::IDC_SPIN_POISON;
using dravik::res::IDC_SPIN_RADIATION;
using dravik::res::ResistanceRowOf;

constexpr short kLower = -16383;
constexpr short kUpper = 16383;

constexpr PageField Percent(DamageType type) {
    const auto& row = ResistanceRowOf(type);
    return {row.percentEdit, row.percentUpDown,          kLower,
            kUpper,          Accessor::DamageResistance, int(type)};
}

constexpr PageField Threshold(DamageType type) {
    const auto& row = ResistanceRowOf(type);
    return {row.thresholdEdit, row.thresholdUpDown, kLower, kUpper, Accessor::DamageThreshold,
            int(type)};
}

// Alphabetical by damage type, percent before threshold; then poison and
// radiation.
constexpr PageField kFields[] = {
    Percent(DamageType::Electric),
    Threshold(DamageType::Electric),
    Percent(DamageType::Energy),
    Threshold(DamageType::Energy),
    Percent(DamageType::Explosion),
    Threshold(DamageType::Explosion),
    Percent(DamageType::Fire),
    Threshold(DamageType::Fire),
    Percent(DamageType::Gas),
    Threshold(DamageType::Gas),
    Percent(DamageType::Normal),
    Threshold(DamageType::Normal),
    {IDC_POISON, IDC_SPIN_POISON, kLower, kUpper, Accessor::Statistic,
     int(Statistic::PoisonResistance)},
    {IDC_RADIATION, IDC_SPIN_RADIATION, kLower, kUpper, Accessor::Statistic,
     int(Statistic::RadiationResistance)},
};

}  // namespace

CDravikEditPage4::CDravikEditPage4() : CDravikEditPage(dravik::res::IDD_RESISTANCES, kFields) {}
