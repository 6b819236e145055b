/*
 * Converts between an integer field's text and an int. Parsing is one pass from left to right that
 * must end exactly at the end of the text.
 */
#include "ui/IntegerField.h"

#include <cstdint>
#include <limits>
#include <string>

namespace dravik::ui {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> ParseDialogInteger(std::string_view text) {
    // What lies past the cut is ignored, not refused: 31 digits followed by "x" still give a
    // number.
    const std::string_view s = text.substr(0, 31);
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    const char first = s[i];
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    // Accumulate the magnitude, saturating just past the 32-bit range.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    while (i < s.size() && IsDigit(s[i])) {
        // The cap of 2147483648 keeps the product within 64 bits and still holds the magnitude of
        // the lowest int: "2147483649" is capped here and ends as 2147483647, "-2147483649" as
        // -2147483648.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (s[i] - '0'), kCap);
        ++i;
    }
    if (i == digitsStart) {
        return std::nullopt;
    }
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    // A zero must begin with a digit, so "000" passes and "-0" does not.
    if (magnitude == 0 && first != '0') {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

std::string FormatDialogInteger(int value) {
    return std::to_string(value);
}

}  // namespace dravik::ui
