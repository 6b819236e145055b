/*
 * Builds the table of character fields once, on first use, and answers lookups by key, by group
 * and by commit order. A row carries two separate orders: its position in the vector, which comes
 * from the sequence of Add functions, and its place, which orders fields within one page. Commit
 * order is a third one, taken from the stage, kind and index by CommitsBefore. The Add functions
 * walk the character tables in index order and work out places from the page arrays here or from
 * alphabetical ranks.
 */
#include "character/FieldCatalogue.h"

#include "character/CharacterTables.h"
#include "character/LabelOrder.h"
#include "savegame/Container.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace dravik {
namespace {

// The arrows of the pages' numbers.
constexpr Range kPrimaryArrows{1, 12};
constexpr Range kStatArrows{-16383, 16383};
constexpr Range kPositiveArrows{0, 32767};
constexpr Range kNoArrows{0, 0};

// The Stats and Perks page in exchange order, with each number's arrows.
struct StatPlace {
    Statistic statistic;
    Range arrows;
};
// An entry's position here becomes the row's place, so reordering entries changes the page's
// exchange order: Strength gets 0 and SkillPoints 18. The arrows sit beside the statistic because
// they belong to the page's control; they do not limit what the row accepts.
constexpr StatPlace kStatsPage[] = {
    {Statistic::Strength, kPrimaryArrows},
    {Statistic::Perception, kPrimaryArrows},
    {Statistic::Endurance, kPrimaryArrows},
    {Statistic::Charisma, kPrimaryArrows},
    {Statistic::Intelligence, kPrimaryArrows},
    {Statistic::Agility, kPrimaryArrows},
    {Statistic::Luck, kPrimaryArrows},
    {Statistic::ArmorClass, kStatArrows},
    {Statistic::Age, kStatArrows},
    {Statistic::ActionPoints, kStatArrows},
    {Statistic::CarryWeight, kStatArrows},
    {Statistic::CriticalChance, kStatArrows},
    {Statistic::HitPoints, kStatArrows},
    {Statistic::Experience, kNoArrows},
    {Statistic::HealingRate, kStatArrows},
    {Statistic::MaxHitPoints, kStatArrows},
    {Statistic::MeleeDamage, kStatArrows},
    {Statistic::BonusDamage, kStatArrows},
    {Statistic::SkillPoints, kPositiveArrows},
};

// The two statistics the Resistances page shows below the damage types.
constexpr Statistic kResistancesPage[] = {Statistic::PoisonResistance,
                                          Statistic::RadiationResistance};

// Where index `i` stands when the labels are sorted.
template <std::size_t N, class LabelOf>
int LabelRank(int i, LabelOf label) {
    // Sorts the whole index set on each call and returns the position of `i`, from 0 to N - 1. The
    // repeated sorting is affordable because the catalogue is built only once.
    const auto order = SortedByLabel(Indices<N>(), label);
    return int(std::find(order.begin(), order.end(), i) - order.begin());
}

// The place of -1 puts the name ahead of the page's statistics, whose places start at 0. The
// accepted range bounds the text's length, not a number.
FieldRow NameRow() {
    return {"name",
            kNameLabel,
            {FieldKind::Name},
            ValueKind::Text,
            {0, std::int32_t(kMaxNameLength)},
            kNoArrows,
            Stage::Name,
            Page::StatsPerks,
            -1};
}

// Every statistic; those a page shows take their place and arrows there.
void AddStatistics(std::vector<FieldRow>& rows) {
    for (const StatisticInfo& info : kStatistics) {
        // Starts as a row no page shows; the two searches below fill in page, place and arrows.
        // The stage test relies on the Statistic enum listing the primary statistics first: Luck
        // is 6 and becomes Primary, Experience is 7 and becomes Value.
        FieldRow row{"stats." + std::string(info.key),
                     info.label,
                     {FieldKind::Statistic, int(info.statistic)},
                     ValueKind::Integer,
                     kAnyNumber,
                     kNoArrows,
                     int(info.statistic) < kPrimaryCount ? Stage::Primary : Stage::Value,
                     Page::None,
                     0};
        for (int p = 0; p < int(std::size(kStatsPage)); ++p) {
            if (kStatsPage[p].statistic == info.statistic) {
                row.page = Page::StatsPerks;
                row.place = p;
                row.arrows = kStatsPage[p].arrows;
            }
        }
        for (int p = 0; p < int(std::size(kResistancesPage)); ++p) {
            if (kResistancesPage[p] == info.statistic) {
                row.page = Page::Resistances;
                // The damage types take two places each, 0 to 11, so PoisonResistance lands on 12
                // and RadiationResistance on 13.
                row.place = 2 * kDamageTypeCount + p;
                row.arrows = kStatArrows;
            }
        }
        rows.push_back(std::move(row));
    }
}

// Each damage type's threshold and resistance; the page shows them
// alphabetically by damage type, the percent before the threshold.
void AddDamage(std::vector<FieldRow>& rows) {
    const auto typeName = [](int t) { return kDamageTypes[t].name; };
    for (int t = 0; t < kDamageTypeCount; ++t) {
        const std::string prefix = "damage." + std::string(kDamageTypes[t].key);
        // Each type owns a pair of places, the even one for the resistance and the odd one for the
        // threshold. Normal sorts last of the six, rank 5, so its resistance stands at 10 and its
        // threshold at 11. The rows are still pushed threshold first, since vector order and page
        // order are independent.
        const int place = 2 * LabelRank<kDamageTypeCount>(t, typeName);
        rows.push_back({prefix + ".threshold",
                        kDamageTypes[t].label,
                        {FieldKind::DamageThreshold, t},
                        ValueKind::Integer,
                        kAnyNumber,
                        kStatArrows,
                        Stage::Value,
                        Page::Resistances,
                        place + 1});
        rows.push_back({prefix + ".resistance",
                        kDamageTypes[t].label,
                        {FieldKind::DamageResistance, t},
                        ValueKind::Integer,
                        kAnyNumber,
                        kStatArrows,
                        Stage::Value,
                        Page::Resistances,
                        place});
    }
}

// Each skill's number and tag; the page shows the numbers alphabetically
// (Barter first), then the tags in the same order.
void AddSkills(std::vector<FieldRow>& rows) {
    const auto skillLabel = [](int s) { return kSkills[s].label; };
    for (int s = 0; s < kSkillCount; ++s) {
        const std::string prefix = "skills." + std::string(kSkills[s].key);
        const int place = LabelRank<kSkillCount>(s, skillLabel);
        rows.push_back({prefix + ".value",
                        kSkills[s].label,
                        {FieldKind::Skill, s},
                        ValueKind::Integer,
                        kAnyNumber,
                        kPositiveArrows,
                        Stage::Value,
                        Page::SkillsTraits,
                        place});
        // Tags follow all the numbers on the page: Barter has rank 0, so its number is at 0 and
        // its tag at 18. Stage::Flag makes the tag commit before the number, which includes the
        // tag's bonus.
        rows.push_back({prefix + ".tagged",
                        kSkills[s].label,
                        {FieldKind::Tag, s},
                        ValueKind::Flag,
                        kAnyNumber,
                        kNoArrows,
                        Stage::Flag,
                        Page::SkillsTraits,
                        kSkillCount + place});
    }
}

// The traits, after the skills and tags on their page, alphabetically.
void AddTraits(std::vector<FieldRow>& rows) {
    const auto traitCaption = [](int t) { return kTraits[t].caption; };
    for (int t = 0; t < kTraitCount; ++t) {
        // Places 0 to 35 belong to the skills' numbers and tags, so the traits run from 36 to 62.
        rows.push_back({"traits." + std::string(kTraits[t].key),
                        kTraits[t].caption,
                        {FieldKind::Trait, t},
                        ValueKind::Flag,
                        kAnyNumber,
                        kNoArrows,
                        Stage::Flag,
                        Page::SkillsTraits,
                        2 * kSkillCount + LabelRank<kTraitCount>(t, traitCaption)});
    }
}

// The perks' ranks, which the page edits as a list rather than one by one.
void AddPerks(std::vector<FieldRow>& rows) {
    for (int p = 0; p < kPerkCount; ++p) {
        rows.push_back({"perks." + std::string(kPerks[p].key),
                        kPerks[p].name,
                        {FieldKind::PerkRank, p},
                        ValueKind::Integer,
                        {0, kMaxPerkRank},
                        kNoArrows,
                        Stage::Value,
                        Page::None,
                        0});
    }
}

// The kill counters but the unused slot, alphabetically on their page.
void AddKills(std::vector<FieldRow>& rows) {
    const auto killLabel = [](int k) { return kKills[k].label; };
    for (int k = 0; k < kKillSlotCount; ++k) {
        if (k != kUnusedKillSlot) {
            // The rank is taken over all slots, the unused one included, so places stay distinct
            // but skip the one that slot would take.
            rows.push_back({"kills." + std::string(kKills[k].key),
                            kKills[k].label,
                            {FieldKind::Kills, k},
                            ValueKind::Integer,
                            kAnyNumber,
                            kStatArrows,
                            Stage::Value,
                            Page::Kills,
                            LabelRank<kKillSlotCount>(k, killLabel)});
        }
    }
}

// The rows in the order of `show --json`.
std::vector<FieldRow> Build() {
    // The sequence of these calls is the output order, and KeyNames returns its names in it too.
    std::vector<FieldRow> rows{NameRow()};
    AddStatistics(rows);
    AddDamage(rows);
    AddSkills(rows);
    AddTraits(rows);
    AddPerks(rows);
    AddKills(rows);
    return rows;
}

}  // namespace

const std::vector<FieldRow>& FieldCatalogue() {
    // Never changed after it is built, so references and row pointers handed out stay valid as the
    // vector cannot reallocate.
    static const std::vector<FieldRow> rows = Build();
    return rows;
}

bool CommitsBefore(const FieldRow& a, const FieldRow& b) {
    // Compares enumerator values, so reordering Stage or FieldKind changes the commit order. Kind
    // and index together identify a row, so no two different rows tie.
    return std::tie(a.stage, a.field.kind, a.field.index) <
           std::tie(b.stage, b.field.kind, b.field.index);
}

const FieldRow* FindField(std::string_view path) {
    const auto& rows = FieldCatalogue();
    // A linear search for an exact, case-sensitive match.
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const FieldRow& row) { return row.path == path; });
    return it == rows.end() ? nullptr : &*it;
}

std::vector<std::string> KeyNames(std::string_view group) {
    // The dot keeps a partial group name such as "perk" from matching "perks." keys.
    const std::string prefix = std::string(group) + ".";
    std::vector<std::string> names;
    for (const FieldRow& row : FieldCatalogue()) {
        if (row.path.starts_with(prefix)) {
            const std::string rest = row.path.substr(prefix.size());
            // Cuts at the next dot, "normal.threshold" to "normal"; without one, find gives npos
            // and the whole rest is kept.
            std::string name = rest.substr(0, rest.find('.'));
            // Checking only the last name is enough because rows sharing a name are pushed one
            // after the other.
            if (names.empty() || names.back() != name) {
                names.push_back(std::move(name));
            }
        }
    }
    return names;
}

}  // namespace dravik
