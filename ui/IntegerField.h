#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravik::ui {

// Reads an integer field the way the dialog conventions do: only the first 31
// characters count (bytes of UTF-8: any other character refuses the field
// anyway); blanks and tabs around the number are skipped; an
// optional sign and decimal digits follow; a value beyond the 32-bit range
// takes the nearest limit. Empty text, anything else after the digits and a
// zero written with a sign ("-0", "+00") are refused (nullopt).
std::optional<int> ParseDialogInteger(std::string_view text);

// The form the conventions show an integer in: plain decimal.
std::string FormatDialogInteger(int value);

}  // namespace dravik::ui
