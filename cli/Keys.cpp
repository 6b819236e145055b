#include "cli/Keys.h"

#include "savegame/Container.h"
#include "savegame/NameText.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace dravik::cli {
namespace {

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
        // Appended rather than "'" + std::string(...), which GCC 12 flags
        // with a false -Wrestrict when optimising.
        error.assign("'").append(argument).append("' is not KEY=VALUE");
        return std::nullopt;
    }
    const std::string_view path = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);
    Assignment assignment;
    assignment.key = FindField(path);
    if (!assignment.key) {
        error = "unknown key '" + std::string(path) + "'";
        return std::nullopt;
    }
    const std::string name(path);
    switch (assignment.key->value) {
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
    const Range accepted = assignment.key->accepted;
    if (*number < accepted.lower || *number > accepted.upper) {
        // Only a perk's rank takes less than every 32-bit number.
        error = name + ": a perk's rank goes from " + std::to_string(accepted.lower) + " to " +
                std::to_string(accepted.upper) + ", not " + std::string(value);
        return std::nullopt;
    }
    assignment.number = *number;
    return assignment;
}

void SortIntoCommitOrder(std::vector<Assignment>& assignments) {
    std::stable_sort(assignments.begin(), assignments.end(),
                     [](const Assignment& a, const Assignment& b) {
                         return std::tie(a.key->stage, a.key->field.kind, a.key->field.index) <
                                std::tie(b.key->stage, b.key->field.kind, b.key->field.index);
                     });
}

}  // namespace dravik::cli
