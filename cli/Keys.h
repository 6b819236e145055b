#pragma once

#include "character/FieldCatalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys of `dravik-cli set`: the field catalogue's rows.
namespace dravik::cli {

using Key = FieldRow;

// One checked KEY=VALUE.
struct Assignment {
    const Key* key = nullptr;
    std::string text;         // ValueKind::Text
    std::int32_t number = 0;  // ValueKind::Integer
    bool flag = false;        // ValueKind::Flag
};

// Parses and checks one KEY=VALUE argument. On failure returns nothing and
// sets `error` to a message that names the key. A name follows
// NameFromUtf8, whose message is the editor's.
std::optional<Assignment> ParseAssignment(std::string_view argument, std::string& error);

// Sorts assignments into the catalogue's commit order (CommitsBefore),
// keeping the given order between equal keys.
void SortIntoCommitOrder(std::vector<Assignment>& assignments);

}  // namespace dravik::cli
