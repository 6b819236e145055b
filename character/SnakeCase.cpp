/*
 * Builds a lowercase key from ASCII letters and digits, with one underscore for each run of other
 * characters between them.
 */
#include "character/CharacterTables.h"

namespace dravik {

std::string SnakeCase(std::string_view text) {
    std::string key;
    bool pendingSeparator = false;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) {
            pendingSeparator = true;
            continue;
        }
        // "Raider Huge:" gives raider_huge, as nothing follows the colon.
        if (pendingSeparator && !key.empty()) {
            key += '_';
        }
        pendingSeparator = false;
        key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return key;
}

}  // namespace dravik
