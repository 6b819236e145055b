#include "cli/Keys.h"

#include "character/CharacterTables.h"
#include "savegame/NameText.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace dravik::cli {
namespace {

template <typename Table, typename Name>
std::vector<std::string> SnakeKeys(const Table& table, Name name) {
    std::vector<std::string> keys;
    for (const auto& entry : table) {
        keys.push_back(SnakeCase(name(entry)));
    }
    return keys;
}

std::vector<Key> BuildKeys() {
    std::vector<Key> keys;
    keys.push_back({"name", Target::Name, 0, ValueKind::Text});
    for (const auto& info : kStatistics) {
        keys.push_back({"stats." + std::string(info.key), Target::Statistic,
                        static_cast<int>(info.statistic), ValueKind::Integer});
    }
    const auto types = DamageTypeKeys();
    for (int t = 0; t < kDamageTypeCount; ++t) {
        const std::string prefix = "damage." + types[t];
        keys.push_back({prefix + ".threshold", Target::DamageThreshold, t, ValueKind::Integer});
        keys.push_back({prefix + ".resistance", Target::DamageResistance, t, ValueKind::Integer});
    }
    const auto skills = SkillKeys();
    for (int s = 0; s < kSkillCount; ++s) {
        const std::string prefix = "skills." + skills[s];
        keys.push_back({prefix + ".value", Target::Skill, s, ValueKind::Integer});
        keys.push_back({prefix + ".tagged", Target::Tag, s, ValueKind::Flag});
    }
    const auto traits = TraitKeys();
    for (int t = 0; t < kTraitCount; ++t) {
        keys.push_back({"traits." + traits[t], Target::Trait, t, ValueKind::Flag});
    }
    const auto perks = PerkKeys();
    for (int p = 0; p < kPerkCount; ++p) {
        keys.push_back({"perks." + perks[p], Target::PerkRank, p, ValueKind::Integer});
    }
    for (int k = 0; k < kKillSlotCount; ++k) {
        if (k != kUnusedKillSlot) {
            keys.push_back(
                {"kills." + std::string(kKills[k].key), Target::Kills, k, ValueKind::Integer});
        }
    }
    return keys;
}

// C0 controls, DEL and the C1 controls of Latin-1 (U+0080 to U+009F).
bool IsControlCharacter(unsigned char code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const std::vector<Key>& AllKeys() {
    static const std::vector<Key> keys = BuildKeys();
    return keys;
}

const Key* FindKey(std::string_view path) {
    const auto& keys = AllKeys();
    const auto it =
        std::find_if(keys.begin(), keys.end(), [&](const Key& key) { return key.path == path; });
    return it == keys.end() ? nullptr : &*it;
}

std::vector<std::string> StatisticKeys() {
    std::vector<std::string> keys;
    for (const auto& info : kStatistics) {
        keys.emplace_back(info.key);
    }
    return keys;
}

std::vector<std::string> DamageTypeKeys() {
    return SnakeKeys(kDamageTypes, [](const DamageTypeInfo& info) { return info.name; });
}

std::vector<std::string> SkillKeys() {
    return SnakeKeys(kSkills, [](const SkillInfo& info) { return info.name; });
}

std::vector<std::string> TraitKeys() {
    return SnakeKeys(kTraits, [](const TraitInfo& info) { return info.name; });
}

std::vector<std::string> PerkKeys() {
    return SnakeKeys(kPerkNames, [](std::string_view name) { return name; });
}

std::vector<std::string> KillKeys() {
    std::vector<std::string> keys;
    for (int k = 0; k < kKillSlotCount; ++k) {
        if (k != kUnusedKillSlot) {
            keys.emplace_back(kKills[k].key);
        }
    }
    return keys;
}

bool ParseName(std::string_view text, std::string& bytes, std::string& error) {
    StoredName stored = NameFromUtf8(text);
    if (!stored.error.empty()) {
        error = stored.error;
        return false;
    }
    for (const char byte : stored.bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (IsControlCharacter(code)) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            error = std::string("the character U+00") + kHex[code >> 4] + kHex[code & 0xF] +
                    " is a control character, which a name does not hold";
            return false;
        }
    }
    if (stored.bytes.size() > kMaxNameLength) {
        error = "at most " + std::to_string(kMaxNameLength) + " characters, not " +
                std::to_string(stored.bytes.size());
        return false;
    }
    bytes = std::move(stored.bytes);
    return true;
}

std::optional<Assignment> ParseAssignment(std::string_view argument, std::string& error) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        error = "'" + std::string(argument) + "' is not KEY=VALUE";
        return std::nullopt;
    }
    const std::string_view path = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);
    Assignment assignment;
    assignment.key = FindKey(path);
    if (!assignment.key) {
        error = "unknown key '" + std::string(path) + "'";
        return std::nullopt;
    }
    const std::string name(path);
    switch (assignment.key->kind) {
        case ValueKind::Text:
            if (!ParseName(value, assignment.text, error)) {
                error = name + ": " + error;
                return std::nullopt;
            }
            return assignment;
        case ValueKind::Flag:
            if (value != "true" && value != "false") {
                error = name + ": '" + std::string(value) + "' is neither true nor false";
                return std::nullopt;
            }
            assignment.flag = value == "true";
            return assignment;
        case ValueKind::Integer:
            break;
    }
    const auto number = ParseInt32(value);
    if (!number) {
        error = name + ": '" + std::string(value) + "' is not a 32-bit integer";
        return std::nullopt;
    }
    if (assignment.key->target == Target::PerkRank && (*number < 0 || *number > kMaxPerkRank)) {
        error = name + ": a perk's rank goes from 0 to " + std::to_string(kMaxPerkRank) + ", not " +
                std::string(value);
        return std::nullopt;
    }
    assignment.number = *number;
    return assignment;
}

void SortIntoCommitOrder(std::vector<Assignment>& assignments) {
    std::stable_sort(
        assignments.begin(), assignments.end(), [](const Assignment& a, const Assignment& b) {
            return std::tie(a.key->target, a.key->index) < std::tie(b.key->target, b.key->index);
        });
}

}  // namespace dravik::cli
