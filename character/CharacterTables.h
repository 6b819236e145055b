#pragma once

#include "savegame/Container.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the player's record holds and how it is shown, as data: the offsets
// in the attribute block, the formulas of derived statistics and skills,
// and every key, name and label. The view, the field catalogue and through it
// the editor pages and dravik-cli all read these tables, so each fact lives in exactly one place.
// The dravik-cli keys are written out rather than made from the names:
// scripts and JSON files use them, and a name's spelling may be corrected.
// The tables below are aligned by hand.
// clang-format off
namespace dravik {

inline constexpr int kPrimaryCount = 7;
inline constexpr int kDamageTypeCount = 6;
inline constexpr int kSkillCount = 18;
inline constexpr int kTraitCount = 27;
inline constexpr int kPerkCount = 101;
inline constexpr int kUnusedKillSlot = 41;  // carried through, never read or written

inline constexpr int kSkillOffset = 176;  // + 4 * skill, both blocks
inline constexpr int kTagOffset = 248;    // + skill, bonus block only
inline constexpr int kTraitOffset = 266;  // + trait, bonus block only
inline constexpr int kPerkOffset = 304;   // + 4 * perk, bonus block only
inline constexpr int kTagBonus = 20;

// The part a derived statistic adds to base + bonus.
enum class Formula : std::uint8_t {
    None,
    MaxHitPoints,         // 15 + ST + 2 EN
    CarryWeight,          // 25 + 25 ST
    ActionPoints,         // 5 + AG / 2
    RadiationResistance,  // 2 EN
    PoisonResistance,     // 5 EN
    ArmorClass,           // AG
    CriticalChance,       // LK
    HealingRate,          // EN / 3 when EN > 2, else 1
    MeleeDamage,          // ST - 5 when ST > 6, else 1
};

// Statistics in the order dravik-cli reports them.
enum class Statistic : std::uint8_t {
    Strength,
    Perception,
    Endurance,
    Charisma,
    Intelligence,
    Agility,
    Luck,
    Experience,
    SkillPoints,
    Age,
    HitPoints,
    MaxHitPoints,
    ArmorClass,
    ActionPoints,
    MeleeDamage,
    BonusDamage,
    HealingRate,
    CriticalChance,
    CarryWeight,
    RadiationResistance,
    PoisonResistance,
};

// The name's label on the Stats and Perks page and in `show`.
inline constexpr std::string_view kNameLabel = "Name:";

inline constexpr int kHitPointsOffset = -1;  // not in a block: the hitPoints place

struct StatisticInfo {
    Statistic statistic;
    std::string_view key;    // dravik-cli key
    std::string_view label;  // label on the editor page
    int offset;              // in the attribute block, or kHitPointsOffset
    Formula formula;
};

inline constexpr std::array<StatisticInfo, 21> kStatistics{{
    {Statistic::Strength, "strength", "Strength:", 0, Formula::None},
    {Statistic::Perception, "perception", "Perception:", 4, Formula::None},
    {Statistic::Endurance, "endurance", "Endurance:", 8, Formula::None},
    {Statistic::Charisma, "charisma", "Charisma:", 12, Formula::None},
    {Statistic::Intelligence, "intelligence", "Intelligence:", 16, Formula::None},
    {Statistic::Agility, "agility", "Agility:", 20, Formula::None},
    {Statistic::Luck, "luck", "Luck:", 24, Formula::None},
    {Statistic::Experience, "experience", "Exp.:", 28, Formula::None},
    {Statistic::SkillPoints, "skill_points", "Skill Points:", 32, Formula::None},
    {Statistic::Age, "age", "Age:", 56, Formula::None},
    {Statistic::HitPoints, "hit_points", "Current HP:", kHitPointsOffset, Formula::None},
    {Statistic::MaxHitPoints, "max_hit_points", "Max. HP:", 72, Formula::MaxHitPoints},
    {Statistic::ArmorClass, "armor_class", "Armor Class:", 92, Formula::ArmorClass},
    {Statistic::ActionPoints, "action_points", "Action Points:", 80, Formula::ActionPoints},
    {Statistic::MeleeDamage, "melee_damage", "Melee Dmg.:", 160, Formula::MeleeDamage},
    {Statistic::BonusDamage, "bonus_damage", "Bonus Dmg:", 164, Formula::None},
    {Statistic::HealingRate, "healing_rate", "Healing Rate:", 156, Formula::HealingRate},
    {Statistic::CriticalChance, "critical_chance", "Critical Chance:", 96,
     Formula::CriticalChance},
    {Statistic::CarryWeight, "carry_weight", "Carry Weight:", 76, Formula::CarryWeight},
    {Statistic::RadiationResistance, "radiation_resistance", "Radiation:", 84,
     Formula::RadiationResistance},
    {Statistic::PoisonResistance, "poison_resistance", "Poison:", 88, Formula::PoisonResistance},
}};

constexpr const StatisticInfo& StatisticAt(Statistic statistic) {
    return kStatistics[static_cast<int>(statistic)];
}

// Damage types in storage order; the accessors take them as int.
enum class DamageType : std::uint8_t { Normal, Energy, Fire, Gas, Explosion, Electric };

struct DamageTypeInfo {
    std::string_view key;    // dravik-cli key: "normal"
    std::string_view name;   // "Normal", as the accessible names say it
    std::string_view label;  // "Normal:"
    int thresholdOffset;
    int resistanceOffset;
    std::int32_t resistanceExtra;  // shown on top of base + bonus
};

inline constexpr std::array<DamageTypeInfo, kDamageTypeCount> kDamageTypes{{
    {"normal", "Normal", "Normal:", 104, 128, 0},
    {"energy", "Energy", "Energy:", 108, 132, 0},
    {"fire", "Fire", "Fire:", 112, 136, 0},
    {"gas", "Gas", "Gas:", 116, 140, 0},
    {"explosion", "Explosion", "Explosion:", 120, 144, 0},
    {"electric", "Electric", "Electric:", 124, 148, 10},
}};

// A skill's formula: constant + sum of perPrimary[i] * primary statistic i
// (ST, PE, EN, CH, IN, AG, LK).
struct SkillInfo {
    std::string_view key;    // dravik-cli key: "small_guns"
    std::string_view name;   // "Small Guns", as the Tag box's accessible name says it
    std::string_view label;  // "Small Guns:"
    std::int32_t constant;
    std::array<std::int8_t, kPrimaryCount> perPrimary;
};

//                                                  ST PE EN CH IN AG LK
inline constexpr std::array<SkillInfo, kSkillCount> kSkills{{
    {"small_guns", "Small Guns", "Small Guns:", 5, {0, 0, 0, 0, 0, 4, 0}},
    {"big_guns", "Big Guns", "Big Guns:", 0, {0, 0, 0, 0, 0, 2, 0}},
    {"energy_weapons", "Energy Weapons", "Energy Weapons:", 0, {0, 0, 0, 0, 0, 2, 0}},
    {"unarmed", "Unarmed", "Unarmed:", 30, {2, 0, 0, 0, 0, 2, 0}},
    {"melee_weapons", "Melee Weapons", "Melee Weapons:", 20, {2, 0, 0, 0, 0, 2, 0}},
    {"throwing", "Throwing", "Throwing:", 0, {0, 0, 0, 0, 0, 4, 0}},
    {"first_aid", "First Aid", "First Aid:", 30, {0, 2, 0, 0, 2, 0, 0}},
    {"doctor", "Doctor", "Doctor:", 0, {0, 1, 0, 0, 1, 0, 0}},
    {"sneak", "Sneak", "Sneak:", 0, {0, 0, 0, 0, 0, 3, 0}},
    {"lockpick", "Lockpick", "Lockpick:", 10, {0, 1, 0, 0, 0, 1, 0}},
    {"steal", "Steal", "Steal:", 0, {0, 0, 0, 0, 0, 3, 0}},
    {"traps", "Traps", "Traps:", 10, {0, 1, 0, 0, 0, 1, 0}},
    {"science", "Science", "Science:", 0, {0, 0, 0, 0, 4, 0, 0}},
    {"repair", "Repair", "Repair:", 0, {0, 0, 0, 0, 3, 0, 0}},
    {"speech", "Speech", "Speech:", 0, {0, 2, 0, 0, 0, 2, 0}},
    {"barter", "Barter", "Barter:", 0, {0, 0, 0, 4, 0, 0, 0}},
    {"gambling", "Gambling", "Gambling:", 0, {0, 0, 0, 0, 0, 0, 5}},
    {"outdoorsman", "Outdoorsman", "Outdoorsman:", 0, {0, 0, 2, 0, 2, 0, 0}},
}};

struct TraitInfo {
    std::string_view key;      // dravik-cli key: "chemical_reliant"
    std::string_view name;     // "Chemical Reliant", the trait's full name
    std::string_view caption;  // "Chem Reliant", the check box's text
};

inline constexpr std::array<TraitInfo, kTraitCount> kTraits{{
    {"fast_metabolism", "Fast Metabolism", "Fast Metabolism"},
    {"bruiser", "Bruiser", "Bruiser"},
    {"small_frame", "Small Frame", "Small Frame"},
    {"one_hander", "One Hander", "One Hander"},
    {"finesse", "Finesse", "Finesse"},
    {"kamikaze", "Kamikaze", "Kamikaze"},
    {"heavy_handed", "Heavy Handed", "Heavy Handed"},
    {"fast_shot", "Fast Shot", "Fast Shot"},
    {"bloody_mess", "Bloody Mess", "Bloody Mess"},
    {"jinxed", "Jinxed", "Jinxed"},
    {"good_natured", "Good Natured", "Good Natured"},
    {"chemical_reliant", "Chemical Reliant", "Chem Reliant"},
    {"chemical_resistant", "Chemical Resistant", "Chem Resistant"},
    {"night_person", "Night Person", "Night Person"},
    {"skilled", "Skilled", "Skilled"},
    {"gifted", "Gifted", "Gifted"},
    {"glowing_one", "Glowing One", "Glowing One"},
    {"tech_wizard", "Tech Wizard", "Tech Wizard"},
    {"fear_the_reaper", "Fear the Reaper", "Fear The Reaper"},
    {"vat_skin", "Vat Skin", "Vat Skin"},
    {"ham_fisted", "Ham Fisted", "Ham Fisted"},
    {"domesticated", "Domesticated", "Domesticated"},
    {"rabid", "Rabid", "Rabid"},
    {"tight_nuts", "Tight Nuts", "Tight Nuts"},
    {"targeting_computer", "Targeting Computer", "Targeting Computer"},
    {"beta_software", "Beta Software", "Beta Software"},
    {"emp_shielding", "EMP Shielding", "EMP Shielding"},
}};

struct PerkInfo {
    std::string_view key;   // dravik-cli key: "mr_fixit"
    std::string_view name;  // "Mr.Fixit", as the editor and the savegame's name list write it
};

inline constexpr std::array<PerkInfo, kPerkCount> kPerks{{
    {"awareness", "Awareness"},
    {"bonus_hth_attacks", "Bonus HtH Attacks"},
    {"bonus_hth_damage", "Bonus HtH Damage"},
    {"bonus_move", "Bonus Move"},
    {"bonus_ranged_damage", "Bonus Ranged Damage"},
    {"bonus_rate_of_fire", "Bonus Rate of Fire"},
    {"faster_healing", "Faster Healing"},
    {"more_criticals", "More Criticals"},
    {"night_vision", "Night Vision"},
    {"rad_resistance", "Rad Resistance"},
    {"toughness", "Toughness"},
    {"strong_back", "Strong Back"},
    {"sharpshooter", "Sharpshooter"},
    {"silent_running", "Silent Running"},
    {"survivalist", "Survivalist"},
    {"master_trader", "Master Trader"},
    {"educated", "Educated"},
    {"healer", "Healer"},
    {"fortune_finder", "Fortune Finder"},
    {"better_criticals", "Better Criticals"},
    {"slayer", "Slayer"},
    {"sniper", "Sniper"},
    {"silent_death", "Silent Death"},
    {"action_boy", "Action Boy"},
    {"lifegiver", "Lifegiver"},
    {"dodger", "Dodger"},
    {"snake_eater", "Snake Eater"},
    {"mr_fixit", "Mr.Fixit"},
    {"medic", "Medic"},
    {"master_thief", "Master Thief"},
    {"heave_ho", "Heave Ho!"},
    {"pickpocket", "Pickpocket"},
    {"ghost", "Ghost"},
    {"explorer", "Explorer"},
    {"flower_child", "Flower Child"},
    {"pathfinder", "Pathfinder"},
    {"scout", "Scout"},
    {"mysterious_stranger", "Mysterious Stranger"},
    {"ranger", "Ranger"},
    {"quick_pockets", "Quick Pockets"},
    {"swift_learner", "Swift Learner"},
    {"tag", "Tag!"},
    {"mutate", "Mutate!"},
    {"adrenaline_rush", "Adrenaline Rush"},
    {"cautious_nature", "Cautious Nature"},
    {"comprehension", "Comprehension"},
    {"demolition_expert", "Demolition Expert"},
    {"gambler", "Gambler"},
    {"gain_strength", "Gain Strength"},
    {"gain_perception", "Gain Perception"},
    {"gain_endurance", "Gain Endurance"},
    {"gain_charisma", "Gain Charisma"},
    {"gain_intelligence", "Gain Intelligence"},
    {"gain_agility", "Gain Agility"},
    {"gain_luck", "Gain Luck"},
    {"harmless", "Harmless"},
    {"here_and_now", "Here and Now"},
    {"hth_evade", "HtH Evade"},
    {"light_step", "Light Step"},
    {"living_anatomy", "Living Anatomy"},
    {"negotiator", "Negotiator"},
    {"pack_rat", "Pack Rat"},
    {"pyromaniac", "Pyromaniac"},
    {"quick_recovery", "Quick Recovery"},
    {"salesman", "Salesman"},
    {"stonewall", "Stonewall"},
    {"thief", "Thief"},
    {"weapon_handling", "Weapon Handling"},
    {"stunt_man", "Stunt Man"},
    {"crazy_bomber", "Crazy Bomber"},
    {"road_warrior", "Road Warrior"},
    {"gunner", "Gunner"},
    {"lead_foot", "Lead Foot"},
    {"tunnel_rat", "Tunnel Rat"},
    {"bracing", "Bracing"},
    {"flexible", "Flexible"},
    {"bend_the_rules", "Bend the Rules"},
    {"break_the_rules", "Break the Rules"},
    {"loner", "Loner"},
    {"team_player", "Team Player"},
    {"leader", "Leader"},
    {"hit_the_deck", "Hit the Deck"},
    {"bonehead", "Bonehead"},
    {"brown_noser", "Brown Noser"},
    {"die_hard", "Die Hard"},
    {"drunken_master", "Drunken Master"},
    {"stat", "Stat!"},
    {"rad_child", "Rad Child"},
    {"cancerous_growth", "Cancerous Growth"},
    {"bonsai", "Bonsai"},
    {"steady_arm", "Steady Arm"},
    {"psychotic", "Psychotic"},
    {"tough_hide", "Tough Hide"},
    {"death_sense", "Death Sense"},
    {"brutish_hulk", "Brutish Hulk"},
    {"talon_of_fear", "Talon of Fear"},
    {"hide_of_scars", "Hide of Scars"},
    {"way_of_the_fruit", "Way of the Fruit"},
    {"twitch_gamer", "Twitch Gamer"},
    {"bluff_master", "Bluff Master"},
    {"divine_favor", "Divine Favor"},
}};

// Kill counters in slot order; slot 41 has neither key nor label and is never
// touched. The keys are dravik-cli's, fixed apart from the labels' spelling.
struct KillInfo {
    std::string_view key;    // dravik-cli key
    std::string_view label;  // label on the editor page
};

inline constexpr std::array<KillInfo, kKillSlotCount> kKills{{
    {"tribal", "Tribal:"},
    {"tribal_large", "Tribal Large:"},
    {"raider", "Raider:"},
    {"raider_large", "Raider Large:"},
    {"raider_huge", "Raider Huge:"},
    {"reaver", "Reaver:"},
    {"reaver_huge", "Reaver Huge"},
    {"super_mutant", "Super Mutant:"},
    {"bos_scribe", "BOS Scribe:"},
    {"bos_elder", "BOS Elder:"},
    {"citizen_alpha", "Citizen Alpha:"},
    {"citizen_thin", "Citizen Thin:"},
    {"citizen_medium", "Citizen Medium:"},
    {"vault_0_citizen", "Vault 0 Citizen:"},
    {"deathclaw", "Deathclaw:"},
    {"deathclaw_baby", "Deathclaw Baby:"},
    {"small_cockroach", "Small Cockroach:"},
    {"large_cockroach", "Large Cockroach:"},
    {"humanoid_bot", "Humanoid Bot:"},
    {"pacification_bot", "Pacification Bot:"},
    {"lifter_bot", "Lifter Bot:"},
    {"hover_bot", "Hover Bot:"},
    {"tank_bot", "Tank Bot:"},
    {"behemoth", "Behemoth:"},
    {"security_bot", "Security Bot:"},
    {"scurry_bot", "Scurry Bot:"},
    {"dog", "Dog:"},
    {"wasp", "Wasp:"},
    {"radscorpion", "Radscorpion:"},
    {"rat", "Rat:"},
    {"brahmin", "Brahmin:"},
    {"komodo", "Komodo:"},
    {"gun_turret_01", "Gun Turret 01:"},
    {"tank", "Tank:"},
    {"hummer", "Hummer:"},
    {"scouter", "Scouter:"},
    {"apc", "APC:"},
    {"dune_buggy", "Dune Buggy:"},
    {"pipboy", "Pipboy:"},
    {"wolf", "Wolf:"},
    {"dummy", "Dummy:"},
    {"", ""},
    {"unique_humanoid", "Unique Humanoid"},
    {"unique_other", "Unique Other:"},
}};

// clang-format on

// The perks' names alone, in perk order.
inline constexpr std::array<std::string_view, kPerkCount> kPerkNames = [] {
    std::array<std::string_view, kPerkCount> names{};
    for (int p = 0; p < kPerkCount; ++p) {
        names[p] = kPerks[p].name;
    }
    return names;
}();

}  // namespace dravik
