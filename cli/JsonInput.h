#pragma once

#include "cli/Keys.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `set --json`: a document in the schema of `show --json` as assignments.
namespace dravik::cli {

// Checks all of the document `text`. It must have the shape `show --json`
// writes: one object, keys without a '.', none given twice in an object,
// nothing after it. Every key present becomes an assignment; "file" is
// ignored; a "perks" list is the complete list, so each perk not in it gets
// rank 0. Ranks are any 32-bit number, as `show` reports them. On failure
// returns nothing and sets `error` to a short message that names the key, or
// for a syntax error its byte offset.
std::optional<std::vector<Assignment>> AssignmentsFromJson(std::string_view text,
                                                           std::string& error);

// The largest document `set --json` takes: a character's document takes a
// few KB; anything far larger is not one. The messages give it in MiB.
inline constexpr std::size_t kMaxDocumentMiB = 1;
inline constexpr std::size_t kMaxDocumentBytes = kMaxDocumentMiB << 20;

// The document of `set --json FILE`: read from the file `file`, or from `in`
// when `file` is "-", then checked as AssignmentsFromJson does. A document
// of more than kMaxDocumentBytes is refused before it is read further.
// Throws nothing.
std::optional<std::vector<Assignment>> ReadJsonAssignments(const std::string& file,
                                                           std::istream& in, std::string& error);

}  // namespace dravik::cli
