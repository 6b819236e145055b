#include "cli/JsonInput.h"

#include "character/CharacterTables.h"
#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

namespace dravik::cli {
namespace {

using nlohmann::json;

// Thrown with a message that names the key; caught once, at the top.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw Refusal{path + ": " + why};
}

std::int32_t Int32(const json& value, const std::string& path) {
    const bool fits =
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) ||
        (value.is_number_integer() && !value.is_number_unsigned() &&
         value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) {
        Refuse(path, "expected a 32-bit integer, not " + value.dump());
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

bool IsPrefixOfAKey(const std::string& path) {
    for (const Key& key : AllKeys()) {
        if (key.path.starts_with(path + ".")) {
            return true;
        }
    }
    return false;
}

Assignment Leaf(const Key& key, const json& value) {
    Assignment assignment;
    assignment.key = &key;
    switch (key.kind) {
        case ValueKind::Text: {
            if (!value.is_string()) {
                Refuse(key.path, "expected a string, not " + value.dump());
            }
            std::string error;
            if (!ParseName(value.get<std::string>(), assignment.text, error)) {
                Refuse(key.path, error);
            }
            break;
        }
        case ValueKind::Flag:
            if (!value.is_boolean()) {
                Refuse(key.path, "expected true or false, not " + value.dump());
            }
            assignment.flag = value.get<bool>();
            break;
        case ValueKind::Integer:
            assignment.number = Int32(value, key.path);
            break;
    }
    return assignment;
}

// The complete list of perks: those listed get their rank, all others 0.
void Perks(const json& list, std::vector<Assignment>& out) {
    if (!list.is_array()) {
        Refuse("perks", "expected a list, not " + list.dump());
    }
    std::array<std::int32_t, kPerkCount> ranks{};
    std::array<bool, kPerkCount> listed{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "perks[" + std::to_string(i) + "]";
        const json& entry = list[i];
        if (!entry.is_object()) {
            Refuse(at, "expected an object, not " + entry.dump());
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "index" && key != "name" && key != "rank") {
                Refuse(at + "." + key, "unknown key");
            }
        }
        if (!entry.contains("index") || !entry.contains("rank")) {
            Refuse(at, "needs an index and a rank");
        }
        const std::int32_t index = Int32(entry["index"], at + ".index");
        if (index < 0 || index >= kPerkCount) {
            Refuse(at + ".index", "a perk index goes from 0 to " + std::to_string(kPerkCount - 1) +
                                      ", not " + std::to_string(index));
        }
        if (entry.contains("name") && entry["name"] != std::string(kPerkNames[index])) {
            Refuse(at + ".name", entry["name"].dump() + " is not the name of perk " +
                                     std::to_string(index) + " (\"" +
                                     std::string(kPerkNames[index]) + "\")");
        }
        if (listed[index]) {
            Refuse(at + ".index", "perk " + std::to_string(index) + " is listed twice");
        }
        listed[index] = true;
        ranks[index] = Int32(entry["rank"], at + ".rank");
    }
    for (const Key& key : AllKeys()) {
        if (key.target == Target::PerkRank) {
            Assignment assignment;
            assignment.key = &key;
            assignment.number = ranks[key.index];
            out.push_back(assignment);
        }
    }
}

void Walk(const json& value, const std::string& path, std::vector<Assignment>& out) {
    if (const Key* key = FindKey(path)) {
        out.push_back(Leaf(*key, value));
        return;
    }
    if (!IsPrefixOfAKey(path)) {
        Refuse(path, "unknown key");
    }
    if (!value.is_object()) {
        Refuse(path, "expected an object, not " + value.dump());
    }
    for (const auto& [name, child] : value.items()) {
        Walk(child, path + "." + name, out);
    }
}

}  // namespace

std::optional<std::vector<Assignment>> AssignmentsFromJson(std::istream& in, std::string& error) {
    json document;
    try {
        document = json::parse(in);
    } catch (const json::exception& e) {
        error = std::string("not a JSON document: ") + e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "expected a JSON object, not " + document.dump();
        return std::nullopt;
    }
    std::vector<Assignment> assignments;
    try {
        for (const auto& [name, value] : document.items()) {
            if (name == "file") {
                continue;  // where it was shown, not part of the character
            }
            if (name == "perks") {
                Perks(value, assignments);
            } else {
                Walk(value, name, assignments);
            }
        }
    } catch (const Refusal& refusal) {
        error = refusal.message;
        return std::nullopt;
    }
    return assignments;
}

std::optional<std::vector<Assignment>> ReadJsonAssignments(const std::string& file,
                                                           std::istream& in, std::string& error) {
    if (file == "-") {
        return AssignmentsFromJson(in, error);
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "cannot read '" + file + "': " + std::strerror(errno);
        return std::nullopt;
    }
    return AssignmentsFromJson(stream, error);
}

}  // namespace dravik::cli
