#pragma once

#include <string>
#include <string_view>

// The savegame keeps the player's name one byte per character, shown as
// Latin-1; text typed or given elsewhere is Unicode. Only what fits is taken.
namespace dravik {

struct StoredName {
    std::string bytes;  // the name as the savegame stores it
    std::string error;  // why `text` cannot be stored; empty when it can
};

// `text` (UTF-8) as the name's bytes: each character from U+0001 to U+00FF
// becomes the byte of that code. Anything else (a character beyond Latin-1,
// a zero character, bytes that are not UTF-8) is refused, never replaced.
StoredName NameFromUtf8(std::string_view text);

}  // namespace dravik
