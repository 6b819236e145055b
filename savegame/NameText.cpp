/*
 * Turns UTF-8 text into a name of one byte per character, stopping at the first character that
 * cannot be stored; empty text gives an empty name and no error.
 */
#include "savegame/NameText.h"

#include "savegame/Container.h"
#include "savegame/Messages.h"
#include "savegame/Utf8.h"

namespace dravik {

StoredName NameFromUtf8(std::string_view text) {
    StoredName name;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> code = DecodeUtf8(text, at);
        if (!code) {
            return {{}, msg::NameNotUtf8()};
        }
        if (IsControlCharacter(*code)) {
            return {{}, msg::NameHoldsControlCharacter(*code)};
        }
        if (*code > 0xFF) {
            return {{}, msg::NameBeyondLatin1(text.substr(start, at - start), *code)};
        }
        // é arrives as the bytes C3 A9, decodes to 0xE9 and is stored as that one byte, so the
        // size checked below counts characters.
        name.bytes += static_cast<char>(static_cast<unsigned char>(*code));
    }
    if (name.bytes.size() > kMaxNameLength) {
        return {{}, msg::NameTooManyCharacters(name.bytes.size(), kMaxNameLength)};
    }
    return name;
}

}  // namespace dravik
