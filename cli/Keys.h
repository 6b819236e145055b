#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys of `dravik-cli set`: the JSON schema's paths joined by dots, all
// derived from the character tables.
namespace dravik::cli {

// What a key changes. The enumerators stand in the order in which the
// editor's pages commit, which is the order `set` applies its changes in.
enum class Target : std::uint8_t {
    Name,
    Statistic,  // index: the Statistic, primary statistics first
    DamageThreshold,
    DamageResistance,
    Tag,
    Skill,
    Trait,
    PerkRank,
    Kills,
};

enum class ValueKind : std::uint8_t { Text, Integer, Flag };

struct Key {
    std::string path;  // "skills.small_guns.tagged"
    Target target;
    int index;  // statistic, damage type, skill, trait, perk or kill slot
    ValueKind kind;
};

inline constexpr std::size_t kMaxNameLength = 15;
inline constexpr std::int32_t kMaxPerkRank = 1000;

// Every key, in the order of the JSON schema.
const std::vector<Key>& AllKeys();

// The key named `path`, or null.
const Key* FindKey(std::string_view path);

// The snake_case keys of one table, in table order (for help texts).
std::vector<std::string> StatisticKeys();
std::vector<std::string> DamageTypeKeys();
std::vector<std::string> SkillKeys();
std::vector<std::string> TraitKeys();
std::vector<std::string> PerkKeys();
std::vector<std::string> KillKeys();  // slot 41 left out

// One checked KEY=VALUE.
struct Assignment {
    const Key* key = nullptr;
    std::string text;         // ValueKind::Text
    std::int32_t number = 0;  // ValueKind::Integer
    bool flag = false;        // ValueKind::Flag
};

// `text` (UTF-8) as the name's stored bytes: Latin-1 characters other than
// control characters (U+0000 to U+001F, U+007F to U+009F), at most
// kMaxNameLength of them. On failure sets `error` (without the key).
bool ParseName(std::string_view text, std::string& bytes, std::string& error);

// Parses and checks one KEY=VALUE argument. On failure returns nothing and
// sets `error` to a message that names the key.
std::optional<Assignment> ParseAssignment(std::string_view argument, std::string& error);

// Sorts assignments into the editor's commit order, keeping the given
// order between equal keys.
void SortIntoCommitOrder(std::vector<Assignment>& assignments);

}  // namespace dravik::cli
