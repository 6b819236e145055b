#pragma once

#include <QString>

#include <optional>

namespace dravik::ui {

// Reads an integer field the way the dialog conventions do: only the first 31
// characters count; blanks and tabs around the number are skipped; an
// optional sign and decimal digits follow; a value beyond the 32-bit range
// takes the nearest limit. Empty text, anything else after the digits and a
// zero written with a sign ("-0", "+00") are refused (nullopt).
std::optional<int> ParseDialogInteger(const QString& text);

// The form the conventions show an integer in: plain decimal.
QString FormatDialogInteger(int value);

}  // namespace dravik::ui
