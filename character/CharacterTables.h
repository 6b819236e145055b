#pragma once

#include "savegame/Container.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the player's record holds and how it is shown, as data: the offsets
// in the attribute block, the formulas of derived statistics and skills,
// and every name and label. The view, the field catalogue and through it
// the editor pages and dravik-cli all read these tables, so each fact lives in exactly one place.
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
    std::string_view name;   // "Normal"; its snake case is the dravik-cli key
    std::string_view label;  // "Normal:"
    int thresholdOffset;
    int resistanceOffset;
    std::int32_t resistanceExtra;  // shown on top of base + bonus
};

inline constexpr std::array<DamageTypeInfo, kDamageTypeCount> kDamageTypes{{
    {"Normal", "Normal:", 104, 128, 0},
    {"Energy", "Energy:", 108, 132, 0},
    {"Fire", "Fire:", 112, 136, 0},
    {"Gas", "Gas:", 116, 140, 0},
    {"Explosion", "Explosion:", 120, 144, 0},
    {"Electric", "Electric:", 124, 148, 10},
}};

// A skill's formula: constant + sum of perPrimary[i] * primary statistic i
// (ST, PE, EN, CH, IN, AG, LK).
struct SkillInfo {
    std::string_view name;   // "Small Guns"; its snake case is the dravik-cli key
    std::string_view label;  // "Small Guns:"
    std::int32_t constant;
    std::array<std::int8_t, kPrimaryCount> perPrimary;
};

//                                   ST PE EN CH IN AG LK
inline constexpr std::array<SkillInfo, kSkillCount> kSkills{{
    {"Small Guns", "Small Guns:", 5, {0, 0, 0, 0, 0, 4, 0}},
    {"Big Guns", "Big Guns:", 0, {0, 0, 0, 0, 0, 2, 0}},
    {"Energy Weapons", "Energy Weapons:", 0, {0, 0, 0, 0, 0, 2, 0}},
    {"Unarmed", "Unarmed:", 30, {2, 0, 0, 0, 0, 2, 0}},
    {"Melee Weapons", "Melee Weapons:", 20, {2, 0, 0, 0, 0, 2, 0}},
    {"Throwing", "Throwing:", 0, {0, 0, 0, 0, 0, 4, 0}},
    {"First Aid", "First Aid:", 30, {0, 2, 0, 0, 2, 0, 0}},
    {"Doctor", "Doctor:", 0, {0, 1, 0, 0, 1, 0, 0}},
    {"Sneak", "Sneak:", 0, {0, 0, 0, 0, 0, 3, 0}},
    {"Lockpick", "Lockpick:", 10, {0, 1, 0, 0, 0, 1, 0}},
    {"Steal", "Steal:", 0, {0, 0, 0, 0, 0, 3, 0}},
    {"Traps", "Traps:", 10, {0, 1, 0, 0, 0, 1, 0}},
    {"Science", "Science:", 0, {0, 0, 0, 0, 4, 0, 0}},
    {"Repair", "Repair:", 0, {0, 0, 0, 0, 3, 0, 0}},
    {"Speech", "Speech:", 0, {0, 2, 0, 0, 0, 2, 0}},
    {"Barter", "Barter:", 0, {0, 0, 0, 4, 0, 0, 0}},
    {"Gambling", "Gambling:", 0, {0, 0, 0, 0, 0, 0, 5}},
    {"Outdoorsman", "Outdoorsman:", 0, {0, 0, 2, 0, 2, 0, 0}},
}};

struct TraitInfo {
    std::string_view name;     // "Chemical Reliant"; its snake case is the dravik-cli key
    std::string_view caption;  // "Chem Reliant", the check box's text
};

inline constexpr std::array<TraitInfo, kTraitCount> kTraits{{
    {"Fast Metabolism", "Fast Metabolism"},
    {"Bruiser", "Bruiser"},
    {"Small Frame", "Small Frame"},
    {"One Hander", "One Hander"},
    {"Finesse", "Finesse"},
    {"Kamikaze", "Kamikaze"},
    {"Heavy Handed", "Heavy Handed"},
    {"Fast Shot", "Fast Shot"},
    {"Bloody Mess", "Bloody Mess"},
    {"Jinxed", "Jinxed"},
    {"Good Natured", "Good Natured"},
    {"Chemical Reliant", "Chem Reliant"},
    {"Chemical Resistant", "Chem Resistant"},
    {"Night Person", "Night Person"},
    {"Skilled", "Skilled"},
    {"Gifted", "Gifted"},
    {"Glowing One", "Glowing One"},
    {"Tech Wizard", "Tech Wizard"},
    {"Fear the Reaper", "Fear The Reaper"},
    {"Vat Skin", "Vat Skin"},
    {"Ham Fisted", "Ham Fisted"},
    {"Domesticated", "Domesticated"},
    {"Rabid", "Rabid"},
    {"Tight Nuts", "Tight Nuts"},
    {"Targeting Computer", "Targeting Computer"},
    {"Beta Software", "Beta Software"},
    {"EMP Shielding", "EMP Shielding"},
}};

inline constexpr std::array<std::string_view, kPerkCount> kPerkNames{{
    "Awareness",        "Bonus HtH Attacks", "Bonus HtH Damage", "Bonus Move",
    "Bonus Ranged Damage", "Bonus Rate of Fire", "Faster Healing", "More Criticals",
    "Night Vision",     "Rad Resistance",    "Toughness",        "Strong Back",
    "Sharpshooter",     "Silent Running",    "Survivalist",      "Master Trader",
    "Educated",         "Healer",            "Fortune Finder",   "Better Criticals",
    "Slayer",           "Sniper",            "Silent Death",     "Action Boy",
    "Lifegiver",        "Dodger",            "Snake Eater",      "Mr.Fixit",
    "Medic",            "Master Thief",      "Heave Ho!",        "Pickpocket",
    "Ghost",            "Explorer",          "Flower Child",     "Pathfinder",
    "Scout",            "Mysterious Stranger", "Ranger",         "Quick Pockets",
    "Swift Learner",    "Tag!",              "Mutate!",          "Adrenaline Rush",
    "Cautious Nature",  "Comprehension",     "Demolition Expert", "Gambler",
    "Gain Strength",    "Gain Perception",   "Gain Endurance",   "Gain Charisma",
    "Gain Intelligence", "Gain Agility",     "Gain Luck",        "Harmless",
    "Here and Now",     "HtH Evade",         "Light Step",       "Living Anatomy",
    "Negotiator",       "Pack Rat",          "Pyromaniac",       "Quick Recovery",
    "Salesman",         "Stonewall",         "Thief",            "Weapon Handling",
    "Stunt Man",        "Crazy Bomber",      "Road Warrior",     "Gunner",
    "Lead Foot",        "Tunnel Rat",        "Bracing",          "Flexible",
    "Bend the Rules",   "Break the Rules",   "Loner",            "Team Player",
    "Leader",           "Hit the Deck",      "Bonehead",         "Brown Noser",
    "Die Hard",         "Drunken Master",    "Stat!",            "Rad Child",
    "Cancerous Growth", "Bonsai",            "Steady Arm",       "Psychotic",
    "Tough Hide",       "Death Sense",       "Brutish Hulk",     "Talon of Fear",
    "Hide of Scars",    "Way of the Fruit",  "Twitch Gamer",     "Bluff Master",
    "Divine Favor",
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

// The key dravik-cli uses for a name or label: lower case, every run of
// characters other than letters and digits one underscore, none at either
// end ("Heave Ho!" -> "heave_ho", "Gun Turret 01:" -> "gun_turret_01").
std::string SnakeCase(std::string_view text);

}  // namespace dravik
