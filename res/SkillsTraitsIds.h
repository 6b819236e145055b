#pragma once

#include "character/CharacterTables.h"

#include <array>

// Control ids of the Skills and Traits page (template 135), shared by the
// template and the page.
namespace dravik::res {

// The controls of one skill row.
struct SkillControls {
    int edit;
    int upDown;
    int tag;  // the "Tag" check box
};

// Indexed by skill (Small Guns first, as the skills are stored).
inline constexpr std::array<SkillControls, kSkillCount> kSkillControls{{
    {1160, 1140, 1189},  // Small Guns
    {1161, 1141, 1190},  // Big Guns
    {1162, 1142, 1191},  // Energy Weapons
    {1163, 1143, 1192},  // Unarmed
    {1164, 1144, 1193},  // Melee Weapons
    {1165, 1145, 1194},  // Throwing
    {1166, 1146, 1195},  // First Aid
    {1167, 1147, 1196},  // Doctor
    {1168, 1148, 1197},  // Sneak
    {1169, 1149, 1198},  // Lockpick
    {1170, 1150, 1199},  // Steal
    {1171, 1151, 1200},  // Traps
    {1172, 1152, 1201},  // Science
    {1173, 1114, 1202},  // Repair
    {1174, 1153, 1203},  // Speech
    {1175, 1154, 1204},  // Barter
    {1176, 1155, 1205},  // Gambling
    {1061, 1156, 1206},  // Outdoorsman
}};

// The check box of a trait.
constexpr int TraitCheckBoxId(int trait) {
    return 1207 + trait;
}

}  // namespace dravik::res
