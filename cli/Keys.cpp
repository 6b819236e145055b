/*
 * Turns KEY=VALUE arguments into typed assignments and sorts them for writing. The key is looked
 * up in the field catalogue first, since its row decides how the value is read: as a name, a flag
 * or a number. Each failure sets the error text and returns nothing, so a returned assignment has
 * a key and a checked value.
 */
#include "cli/Keys.h"

#include "savegame/NameText.h"

#include <algorithm>
#include <charconv>

namespace dravik::cli {
namespace {

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring stop == end refuses trailing text such as "12x"; from_chars itself refuses a
    // leading '+' or space, and reports 2147483648 as out of range.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Assignment> ParseAssignment(std::string_view argument, std::string& error) {
    // The first '=' splits, so a value may hold more of them: "KEY=a=b" gives the value "a=b".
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
        case ValueKind::Text: {
            // The name's message names the name, in the editor's words.
            StoredName stored = NameFromUtf8(value);
            if (!stored.error.empty()) {
                error = std::move(stored.error);
                return std::nullopt;
            }
            assignment.text = std::move(stored.bytes);
            return assignment;
        }
        case ValueKind::Flag:
            // Only these exact words count; "True" or "1" is refused.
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
    // This range binds arguments only; assignments read from a JSON document take any 32-bit rank.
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

// The comparison dereferences both keys, so no assignment may have a null key. RunSet sorts the
// document's and the arguments' lists separately, which lets arguments be applied last.
void SortIntoCommitOrder(std::vector<Assignment>& assignments) {
    std::stable_sort(
        assignments.begin(), assignments.end(),
        [](const Assignment& a, const Assignment& b) { return CommitsBefore(*a.key, *b.key); });
}

}  // namespace dravik::cli
