#pragma once

#include <string>
#include <string_view>
#include <vector>

// Helpers for the plain-text output of dravik-cli.
namespace dravik::cli {

// `text` safe to print on a terminal: printable ASCII as it is, a backslash
// doubled, every other byte (control characters, 0x7F and up) as \xNN.
std::string Printable(std::string_view text);

// A label with exactly one trailing colon ("Reaver Huge" -> "Reaver Huge:").
std::string Label(std::string_view label);

// `words` joined by ", " and wrapped to lines of at most `width` columns,
// each line starting with `indent`.
std::string WrappedList(const std::vector<std::string>& words, std::string_view indent,
                        std::size_t width = 79);

}  // namespace dravik::cli
