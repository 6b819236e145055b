#pragma once

#include "character/CharacterTables.h"

#include <array>
#include <string_view>

// Control ids of the Resistances page (template 146), shared by the
// template and the page.
namespace dravik::res {

// The damage type (DamageType index) with this name, or -1.
constexpr int DamageTypeNamed(std::string_view name) {
    for (int type = 0; type < kDamageTypeCount; ++type) {
        if (kDamageTypes[type].name == name) {
            return type;
        }
    }
    return -1;
}

// One damage-type row: the threshold and the percent column.
struct ResistanceRow {
    int type;
    int thresholdEdit;
    int thresholdUpDown;
    int percentEdit;
    int percentUpDown;
};

// Rows in the order on screen, which is not the storage order of the types.
inline constexpr std::array<ResistanceRow, kDamageTypeCount> kResistanceRows{{
    {DamageTypeNamed("Normal"), 1023, 1123, 1047, 1115},
    {DamageTypeNamed("Fire"), 1027, 1125, 1051, 1120},
    {DamageTypeNamed("Gas"), 1029, 1126, 1053, 1121},
    {DamageTypeNamed("Explosion"), 1031, 1127, 1055, 1122},
    {DamageTypeNamed("Energy"), 1025, 1124, 1162, 1142},
    {DamageTypeNamed("Electric"), 1032, 1130, 1056, 1131},
}};

// The row of a damage type.
consteval const ResistanceRow& ResistanceRowOf(int type) {
    for (const ResistanceRow& row : kResistanceRows) {
        if (row.type == type) {
            return row;
        }
    }
    throw "no row for this damage type";  // fails to compile
}

// The two rows below them, percent only.
inline constexpr int IDC_RADIATION = 1057;
inline constexpr int IDC_SPIN_RADIATION = 1128;
inline constexpr int IDC_POISON = 1059;
inline constexpr int IDC_SPIN_POISON = 1129;

}  // namespace dravik::res
