/*
 * Finds the controls that show a field of the character, from the field's kind and index.
 * ControlsOf searches rows for statistics and kill counters, goes through a range check to the row
 * of a damage type or skill, and computes a trait's check box. Whatever has no control ends at one
 * shared result of two zeros. The ids are unique within a page, not across pages: 1047 is both the
 * percent edit of Normal and the edit of kill slot 38, so a caller must also know the page.
 */
#include "res/FieldControls.h"

#include "res/KillsIds.h"
#include "res/ResistancesIds.h"
#include "res/SkillsTraitsIds.h"
#include "res/StatsPerksIds.h"

namespace dravik::res {
namespace {

// The statistic is stored beside its controls, so the lookup compares values and does not depend
// on the order of the rows.
struct StatisticControls {
    Statistic statistic;
    Controls controls;
};

// The statistics' controls, in the order of Statistic. Where each stands on
// its page is the template's business, and its place in the exchange order
// the catalogue's.
constexpr StatisticControls kStatisticControls[] = {
    {Statistic::Strength, {IDC_STRENGTH, IDC_SPIN_STRENGTH}},
    {Statistic::Perception, {IDC_PERCEPTION, IDC_SPIN_PERCEPTION}},
    {Statistic::Endurance, {IDC_ENDURANCE, IDC_SPIN_ENDURANCE}},
    {Statistic::Charisma, {IDC_CHARISMA, IDC_SPIN_CHARISMA}},
    {Statistic::Intelligence, {IDC_INTELLIGENCE, IDC_SPIN_INTELLIGENCE}},
    {Statistic::Agility, {IDC_AGILITY, IDC_SPIN_AGILITY}},
    {Statistic::Luck, {IDC_LUCK, IDC_SPIN_LUCK}},
    {Statistic::Experience, {IDC_EXPERIENCE, 0}},
    {Statistic::SkillPoints, {IDC_SKILL_POINTS, IDC_SPIN_SKILL_POINTS}},
    {Statistic::Age, {IDC_AGE, IDC_SPIN_AGE}},
    {Statistic::HitPoints, {IDC_HIT_POINTS, IDC_SPIN_HIT_POINTS}},
    {Statistic::MaxHitPoints, {IDC_MAX_HIT_POINTS, IDC_SPIN_MAX_HIT_POINTS}},
    {Statistic::ArmorClass, {IDC_ARMOR_CLASS, IDC_SPIN_ARMOR_CLASS}},
    {Statistic::ActionPoints, {IDC_ACTION_POINTS, IDC_SPIN_ACTION_POINTS}},
    {Statistic::MeleeDamage, {IDC_MELEE_DAMAGE, IDC_SPIN_MELEE_DAMAGE}},
    {Statistic::BonusDamage, {IDC_BONUS_DAMAGE, IDC_SPIN_BONUS_DAMAGE}},
    {Statistic::HealingRate, {IDC_HEALING_RATE, IDC_SPIN_HEALING_RATE}},
    {Statistic::CriticalChance, {IDC_CRITICAL_CHANCE, IDC_SPIN_CRITICAL_CHANCE}},
    {Statistic::CarryWeight, {IDC_CARRY_WEIGHT, IDC_SPIN_CARRY_WEIGHT}},
    {Statistic::RadiationResistance, {IDC_RADIATION, IDC_SPIN_RADIATION}},
    {Statistic::PoisonResistance, {IDC_POISON, IDC_SPIN_POISON}},
};

// Refuses negative numbers and the count itself: with a count of 18, 17 passes and 18 does not. It
// must run before an index reaches a table.
bool IsIndex(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

Controls ControlsOf(Field field) {
    const int i = field.index;
    switch (field.kind) {
        case FieldKind::Name:
            return {IDC_NAME, 0};
        case FieldKind::Statistic:
            for (const StatisticControls& row : kStatisticControls) {
                if (int(row.statistic) == i) {
                    return row.controls;
                }
            }
            break;
        case FieldKind::DamageThreshold:
            if (IsIndex(i, kDamageTypeCount)) {
                // The rows stand in screen order, so the row is searched by type rather than
                // indexed. That search throws when nothing matches, hence the range check first.
                const ResistanceRow& row = ResistanceRowOf(DamageType(i));
                return {row.thresholdEdit, row.thresholdUpDown};
            }
            break;
        case FieldKind::DamageResistance:
            if (IsIndex(i, kDamageTypeCount)) {
                const ResistanceRow& row = ResistanceRowOf(DamageType(i));
                return {row.percentEdit, row.percentUpDown};
            }
            break;
        case FieldKind::Skill:
            if (IsIndex(i, kSkillCount)) {
                return {kSkillControls[i].edit, kSkillControls[i].upDown};
            }
            break;
        case FieldKind::Tag:
            if (IsIndex(i, kSkillCount)) {
                return {kSkillControls[i].tag, 0};
            }
            break;
        case FieldKind::Trait:
            if (IsIndex(i, kTraitCount)) {
                return {TraitCheckBoxId(i), 0};
            }
            break;
        case FieldKind::PerkRank:
            break;
        case FieldKind::Kills:
            // Slot 41 has no row, so from there on position and slot differ: slot 42 is at
            // position 41. Comparing slots gives 1050 and 1158 for 42, and zeros for 41.
            for (const KillControls& kill : kKillControls) {
                if (kill.slot == i) {
                    return {kill.edit, kill.upDown};
                }
            }
            break;
    }
    return {0, 0};
}

}  // namespace dravik::res
