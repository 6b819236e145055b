#pragma once

#include <string>
#include <string_view>

// The one rule for what a player's name may hold, which dravik-cli's name=
// and JSON "name" and the editor's Name field all follow, with the same
// words. The savegame keeps the name one byte per character, shown as
// Latin-1; text typed or given elsewhere is Unicode (UTF-8).
namespace dravik {

struct StoredName {
    std::string bytes;  // the name as the savegame stores it
    std::string error;  // why `text` cannot be stored, one sentence; empty when it can
};

// `text` (UTF-8) as the name's bytes: at most kMaxNameLength characters,
// each a Latin-1 character (U+0020 to U+00FF) that is not a control
// character, becoming the byte of its code. Anything else (a control
// character of C0, DEL or C1, a character beyond Latin-1, bytes that are not
// UTF-8, a longer name) is refused, never replaced.
StoredName NameFromUtf8(std::string_view text);

}  // namespace dravik
