#pragma once

#include "character/CharacterTables.h"

#include <array>

// Control ids of the Resistances page (template 146), shared by the
// template and the page.
namespace dravik::res {

// One damage-type row: the threshold and the percent column.
struct ResistanceRow {
    DamageType type;
    int thresholdEdit;
    int thresholdUpDown;
    int percentEdit;
    int percentUpDown;
};

// Rows in the order on screen, which is not the storage order of the types.
inline constexpr std::array<ResistanceRow, kDamageTypeCount> kResistanceRows{{
    {DamageType::Normal, 1023, 1123, 1047, 1115},
    {DamageType::Fire, 1027, 1125, 1051, 1120},
    {DamageType::Gas, 1029, 1126, 1053, 1121},
    {DamageType::Explosion, 1031, 1127, 1055, 1122},
    {DamageType::Energy, 1025, 1124, 1162, 1142},
    {DamageType::Electric, 1032, 1130, 1056, 1131},
}};

// The row of a damage type.
constexpr const ResistanceRow& ResistanceRowOf(DamageType type) {
    for (const ResistanceRow& row : kResistanceRows) {
        if (row.type == type) {
            return row;
        }
    }
    throw "no row for this damage type";  // fails to compile in a constant
}

// The two rows below them, percent only.
inline constexpr int IDC_RADIATION = 1057;
inline constexpr int IDC_SPIN_RADIATION = 1128;
inline constexpr int IDC_POISON = 1059;
inline constexpr int IDC_SPIN_POISON = 1129;

}  // namespace dravik::res
