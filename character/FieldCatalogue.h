#pragma once

#include "character/Character.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// One row for every field of the character: its public key, its label, the
// field behind it, its limits, its place in the commit order and the page
// that shows it. The pages' field tables, dravik-cli's keys, `show` and
// `set --json` are all made from this one table.
namespace dravik {

// What a field's value is to the front ends.
enum class ValueKind : std::uint8_t {
    Text,     // the name
    Integer,  // a 32-bit number
    Flag,     // true or false, stored as 1 or 0
};

// Commit stages. A field is stored after every field of an earlier stage,
// because the numbers the later ones show depend on them: the name moves
// the record, the primary statistics feed every formula, and a skill's tag
// adds to its number (tags before skills). Within a stage the order is free;
// CommitsBefore fixes one.
enum class Stage : std::uint8_t { Name, Primary, Flag, Value };

// The editor's pages; Page::None for fields no page edits one by one (perks
// are a list on the Stats and Perks page).
enum class Page : std::uint8_t { None, StatsPerks, SkillsTraits, Kills, Resistances };

// A page's title, as its tab and `show` write it.
constexpr std::string_view PageTitle(Page page) {
    switch (page) {
        case Page::StatsPerks:
            return "Stats & Perks";
        case Page::SkillsTraits:
            return "Skills & Traits";
        case Page::Kills:
            return "Kills";
        case Page::Resistances:
            return "Resistances";
        case Page::None:
            break;
    }
    return "";
}

struct Range {
    std::int32_t lower;
    std::int32_t upper;
};

inline constexpr Range kAnyNumber{std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
inline constexpr std::int32_t kMaxPerkRank = 1000;

struct FieldRow {
    std::string path;        // the key: the `show --json` path joined by dots
    std::string_view label;  // as the page and `show` label it
    Field field;
    ValueKind value;
    Range accepted;  // what `set` takes; a name's length is kMaxNameLength
    Range arrows;    // the page's up-down control steps in it; {0, 0}: none
    Stage stage;
    Page page;
    int place;  // the field's place in its page's exchange and load order
};

// The commit order, which the editor's pages and `set` follow: `a` is
// stored before `b` when its stage comes first, or within one stage when its
// field kind comes first (FieldKind's order), then its index. This is the
// order `set --help` names: name, primary statistics, tags, traits, other
// statistics, damage, skills, perks, kills.
bool CommitsBefore(const FieldRow& a, const FieldRow& b);

// Every row, in the order of `show --json`.
const std::vector<FieldRow>& FieldCatalogue();

// The row whose key is `path`, or null.
const FieldRow* FindField(std::string_view path);

// The names that follow "`group`." in the keys, each once, in catalogue
// order: "damage" gives "normal", "energy"...
std::vector<std::string> KeyNames(std::string_view group);

}  // namespace dravik
