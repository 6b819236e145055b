/*
 * Turns three characters written down as sketches into the bytes of complete savegames. Record
 * translates a sketch into the test builder's record, finding the offsets of skills, traits, perks
 * and kills by their names in the character tables. A name that is not in its table throws
 * std::logic_error, so a misspelt sketch stops the run instead of giving a wrong file. Two
 * sketches become plain savegames, and the third is written into one file twice, with different
 * experience.
 */
#include "examples/ExampleSavegames.h"

#include "character/CharacterTables.h"

#include <algorithm>
#include <stdexcept>

namespace dravik::examples {
namespace {

using test::RecordSpec;

struct Sketch {
    const char* name;
    std::array<std::int32_t, kPrimaryCount> primaries;  // base ST PE EN CH IN AG LK
    std::int32_t experience;
    std::int32_t skillPoints;
    std::int32_t age;
    std::int32_t hitPoints;
    std::vector<const char*> tags;
    std::vector<const char*> traits;
    std::vector<std::pair<const char*, std::int32_t>> perks;  // name, rank
    std::vector<std::pair<const char*, std::int32_t>> kills;  // label, count
    // Offsets are in bytes and the primaries are four bytes apart, so {0, 1} adds 1 to ST and {20,
    // 1} adds 1 to AG.
    std::vector<std::pair<int, std::int32_t>> bonuses;        // statistic offset, bonus
    std::array<std::int32_t, kDamageTypeCount> resistances;   // base, in per cent
};

// Compares with ==, so the key's type matters: Record passes a string_view, which compares the
// text and not a pointer.
template <typename Table, typename Key>
int IndexOf(const Table& table, Key key) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == key) {
            return int(i);
        }
    }
    throw std::logic_error("not in the table");
}

// The position in kSkills is also the position of the skill's tag byte, as Record uses it.
int SkillIndex(std::string_view name) {
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
        if (kSkills[i].name == name) {
            return int(i);
        }
    }
    throw std::logic_error("no such skill");
}

int TraitIndex(std::string_view name) {
    for (std::size_t i = 0; i < kTraits.size(); ++i) {
        if (kTraits[i].name == name) {
            return int(i);
        }
    }
    throw std::logic_error("no such trait");
}

RecordSpec Record(const Sketch& sketch, std::uint32_t seed) {
    RecordSpec r;
    r.name = sketch.name;
    r.seed = seed;
    r.fillerBefore = 600;
    r.fillerAfter = 900;
    for (int i = 0; i < kPrimaryCount; ++i) {
        // The primaries open the base block as 32-bit numbers in the sketch's order: LK, the last,
        // is number 6 and goes to offset 24.
        r.base.Int(4 * i, sketch.primaries[std::size_t(i)]);
    }
    r.base.Int(StatisticAt(Statistic::Experience).offset, sketch.experience);
    r.base.Int(StatisticAt(Statistic::SkillPoints).offset, sketch.skillPoints);
    r.base.Int(StatisticAt(Statistic::Age).offset, sketch.age);
    for (int s = 0; s < kSkillCount; ++s) {
        // Only the product is reduced by 17, so the values spread over 10 to 26: skill 0 gets 10,
        // skill 5 gets 25 and skill 6 gets 11.
        r.base.Int(kSkillOffset + 4 * s, 10 + 3 * s % 17);
    }
    for (const char* tag : sketch.tags) {
        // Tags and traits take one byte each, unlike perk ranks, which take four.
        r.bonus.Byte(kTagOffset + SkillIndex(tag), 1);
    }
    for (const char* trait : sketch.traits) {
        r.bonus.Byte(kTraitOffset + TraitIndex(trait), 1);
    }
    for (const auto& [perk, rank] : sketch.perks) {
        r.bonus.Int(kPerkOffset + 4 * IndexOf(kPerkNames, std::string_view(perk)), rank);
    }
    for (const auto& [offset, bonus] : sketch.bonuses) {
        r.bonus.Int(offset, bonus);
    }
    for (int d = 0; d < kDamageTypeCount; ++d) {
        r.base.Int(kDamageTypes[std::size_t(d)].resistanceOffset,
                   sketch.resistances[std::size_t(d)]);
        // Whole-number division: 25 per cent gives a threshold of 2, and 5 per cent gives 0.
        r.base.Int(kDamageTypes[std::size_t(d)].thresholdOffset,
                   sketch.resistances[std::size_t(d)] / 10);
    }
    // Slightly wounded: the maximum is 8 above the current hit points.
    const std::int32_t shownWithoutBase = 15 + sketch.primaries[0] + 2 * sketch.primaries[2];
    // For Max Stone the part without the base is 15 + 8 + 2 * 7 = 37, so the base stored is 64 + 8
    // - 37 = 35. The sum uses the sketch's base primaries, not its bonuses.
    r.base.Int(StatisticAt(Statistic::MaxHitPoints).offset,
               sketch.hitPoints + 8 - shownWithoutBase);
    r.hitPoints = sketch.hitPoints;
    // Kinds the sketch does not name count as zero.
    r.kills.fill(0);
    for (const auto& [label, count] : sketch.kills) {
        // The label must match the table's exactly, including whether it ends in a colon; "Unique
        // Humanoid" has none.
        const auto kill = std::find_if(kKills.begin(), kKills.end(), [&](const KillInfo& info) {
            return info.label == std::string_view(label);
        });
        if (kill == kKills.end()) {
            throw std::logic_error("not in the table");
        }
        r.kills[std::size_t(kill - kKills.begin())] = count;
    }
    return r;
}

const Sketch kMax{
    "Max Stone",
    {8, 6, 7, 4, 5, 7, 5},
    48200,
    12,
    31,
    64,
    {"Small Guns", "Big Guns", "Outdoorsman"},
    {"Bruiser", "Kamikaze"},
    {{"Toughness", 2}, {"Bonus Ranged Damage", 1}, {"Strong Back", 1}, {"Stonewall", 1}},
    {{"Raider:", 57}, {"Reaver:", 12}, {"Super Mutant:", 9}, {"Deathclaw:", 2}, {"Rat:", 31}},
    {{0, 1}, {StatisticAt(Statistic::ArmorClass).offset, 5}},
    {20, 10, 5, 10, 25, 0},
};

const Sketch kFarsight{
    "Farsight",
    {4, 10, 5, 5, 6, 9, 8},
    73500,
    4,
    24,
    41,
    {"Small Guns", "Sneak", "Lockpick"},
    {"Fast Shot", "Small Frame"},
    {{"Sniper", 1},
     {"Sharpshooter", 2},
     {"More Criticals", 3},
     {"Awareness", 1},
     {"Silent Running", 1}},
    {{"Tribal:", 18},
     {"Raider:", 44},
     {"Radscorpion:", 25},
     {"Security Bot:", 7},
     {"Wolf:", 13},
     {"Unique Humanoid", 3}},
    {{4, 1}, {20, 1}},
    {5, 0, 0, 0, 0, 0},
};

const Sketch kVance{
    "Doc Vance",
    {5, 7, 6, 7, 10, 6, 4},
    21900,
    35,
    47,
    38,
    {"First Aid", "Doctor", "Science"},
    {"Gifted", "Skilled", "Chemical Resistant"},
    {{"Healer", 2}, {"Medic", 1}, {"Educated", 1}, {"Swift Learner", 3}, {"Divine Favor", 1}},
    {{"Small Cockroach:", 120}, {"Large Cockroach:", 34}, {"Humanoid Bot:", 5}, {"Dog:", 2}},
    {{16, 1}, {StatisticAt(Statistic::HealingRate).offset, 2}},
    {10, 30, 15, 40, 5, 20},
};

}  // namespace

std::vector<ExampleSavegame> ExampleSavegames() {
    std::vector<ExampleSavegame> out;
    const auto simple = [&](const char* file, const Sketch& sketch, std::uint32_t seed) {
        out.push_back({file, sketch.name, test::BuildSavegame(Record(sketch, seed))});
    };
    simple("Max Stone.sav", kMax, 1);
    simple("Farsight.sav", kFarsight, 2);

    // Two world blocks, as after an earlier save of the same game: the editor
    // takes the later one and leaves the earlier one as it is.
    Sketch earlier = kVance;
    // Experience is the one difference between the two blocks, 9000 against 21900, so the number
    // on screen tells which block was loaded.
    earlier.experience = 9000;
    test::WorldBlock older, newer;
    older.data = test::BuildWorldData(Record(earlier, 3));
    newer.data = test::BuildWorldData(Record(kVance, 3));
    // The order of the sections matters: the newer block must come after the older one, or the
    // editor would take the old experience.
    out.push_back({"Doc Vance.sav", kVance.name,
                   test::SavegameBuilder()
                       .Raw("FTSAVE")
                       .Noise(300, 21)
                       .Section(older)
                       .Noise(120, 22)
                       .Section(newer)
                       .Noise(400, 23)
                       .Build()});
    return out;
}

}  // namespace dravik::examples
