/*
 * Numbers the controls of one page, so that the template that places them and the field lookup
 * that pairs each edit with its up-down control agree. The numbers are distinct here but return on
 * other pages: 1123 is also the up-down control of Normal's threshold.
 */
#pragma once

// Control ids of the Stats and Perks page (template 133), shared by the
// template and the page.
namespace dravik::res {

// Edits.
inline constexpr int IDC_NAME = 1005;
inline constexpr int IDC_SKILL_POINTS = 1063;
inline constexpr int IDC_HEALING_RATE = 1064;
inline constexpr int IDC_CRITICAL_CHANCE = 1066;
inline constexpr int IDC_CARRY_WEIGHT = 1068;
inline constexpr int IDC_AGE = 1072;
// The one numeric edit here without an up-down control; the field lookup gives 0 for it.
inline constexpr int IDC_EXPERIENCE = 1073;
inline constexpr int IDC_STRENGTH = 1074;
inline constexpr int IDC_PERCEPTION = 1075;
inline constexpr int IDC_ENDURANCE = 1076;
inline constexpr int IDC_CHARISMA = 1077;
inline constexpr int IDC_INTELLIGENCE = 1084;
inline constexpr int IDC_AGILITY = 1085;
inline constexpr int IDC_LUCK = 1086;
inline constexpr int IDC_HIT_POINTS = 1087;
inline constexpr int IDC_MAX_HIT_POINTS = 1088;
inline constexpr int IDC_ARMOR_CLASS = 1089;
inline constexpr int IDC_ACTION_POINTS = 1090;
inline constexpr int IDC_MELEE_DAMAGE = 1091;
inline constexpr int IDC_BONUS_DAMAGE = 1092;

// Up-down controls, each right behind its edit in the template.
inline constexpr int IDC_SPIN_STRENGTH = 1122;
// No fixed distance links an edit to its up-down control: it is 48 for Perception, 42 for Agility
// and 57 for Age. Pairs must be looked up, not computed.
inline constexpr int IDC_SPIN_PERCEPTION = 1123;
inline constexpr int IDC_SPIN_ENDURANCE = 1124;
inline constexpr int IDC_SPIN_CHARISMA = 1125;
inline constexpr int IDC_SPIN_INTELLIGENCE = 1126;
inline constexpr int IDC_SPIN_AGILITY = 1127;
inline constexpr int IDC_SPIN_LUCK = 1128;
inline constexpr int IDC_SPIN_AGE = 1129;
inline constexpr int IDC_SPIN_HIT_POINTS = 1131;
inline constexpr int IDC_SPIN_MAX_HIT_POINTS = 1132;
inline constexpr int IDC_SPIN_ARMOR_CLASS = 1133;
inline constexpr int IDC_SPIN_ACTION_POINTS = 1134;
inline constexpr int IDC_SPIN_MELEE_DAMAGE = 1135;
inline constexpr int IDC_SPIN_BONUS_DAMAGE = 1136;
inline constexpr int IDC_SPIN_HEALING_RATE = 1137;
inline constexpr int IDC_SPIN_CRITICAL_CHANCE = 1138;
inline constexpr int IDC_SPIN_CARRY_WEIGHT = 1139;
inline constexpr int IDC_SPIN_SKILL_POINTS = 1159;

// Perks.
inline constexpr int IDC_PERK_COMBO = 1094;
// ControlsOf leads to none of the perk controls, since it returns zeros for a perk rank.
inline constexpr int IDC_ADD_PERK = 1098;
inline constexpr int IDC_DELETE_PERK = 1099;
inline constexpr int IDC_PERK_LIST = 1100;

}  // namespace dravik::res
