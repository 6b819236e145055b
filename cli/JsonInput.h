#pragma once

#include "cli/Keys.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

// `set --json`: a document in the schema of `show --json` as assignments.
namespace dravik::cli {

// Reads the document from `in` and checks all of it. Every key present
// becomes an assignment; "file" is ignored; a "perks" list is the complete
// list, so each perk not in it gets rank 0. Ranks are any 32-bit number, as
// `show` reports them. On failure returns nothing and sets `error` to a
// message that names the key.
std::optional<std::vector<Assignment>> AssignmentsFromJson(std::istream& in, std::string& error);

// The document of `set --json FILE`: read from the file `file`, or from `in`
// when `file` is "-", then checked as AssignmentsFromJson does.
std::optional<std::vector<Assignment>> ReadJsonAssignments(const std::string& file,
                                                           std::istream& in, std::string& error);

}  // namespace dravik::cli
