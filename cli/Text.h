#pragma once

#include <string>
#include <string_view>
#include <vector>

// Helpers for the plain-text output of dravik-cli.
namespace dravik::cli {

// Text as the player reads and types it, safe to print on a terminal. Each
// character is printed as UTF-8, backslashes included; only a control
// character (C0, DEL, C1) and a byte that is not UTF-8 are written \xNN.
//
// `latin1`: one byte per character, Latin-1 (the savegame's names); a
// control character is written as its byte.
std::string PrintableLatin1(std::string_view latin1);
// `text`: bytes that are UTF-8 where they are well-formed (paths as the
// system gives them); a control character is written byte by byte.
std::string PrintableUtf8(std::string_view text);

// A label with exactly one trailing colon ("Reaver Huge" -> "Reaver Huge:").
std::string Label(std::string_view label);

// `words` joined by ", " and wrapped to lines of at most `width` columns,
// each line starting with `indent`.
std::string WrappedList(const std::vector<std::string>& words, std::string_view indent,
                        std::size_t width = 79);

}  // namespace dravik::cli
