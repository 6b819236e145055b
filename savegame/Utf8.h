#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8, decoded in this one place for the whole program: the name's rule,
// dravik-cli's JSON and text output, and the dialog layer's character
// counts all read text through it. Only the standard's well-formed
// sequences are taken: no overlong forms, no surrogates, nothing above
// U+10FFFF.
namespace dravik {

// The character whose well-formed sequence starts at `at` in `text`, with
// `at` moved past it; nothing, `at` unchanged, where none starts there.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at);

// Appends the UTF-8 sequence of `code` (a Unicode scalar value) to `out`.
void AppendUtf8(std::string& out, char32_t code);

// Whether `code` is a control character: C0 (U+0000 to U+001F), DEL
// (U+007F) or C1 (U+0080 to U+009F).
constexpr bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Text of one byte per character, each byte the Latin-1 character of that
// code (the savegame's names), as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace dravik
