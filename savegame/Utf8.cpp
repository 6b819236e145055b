/*
 * Converts between UTF-8 and code points, one character at a time. The decoder takes the length
 * and the second byte's range from the lead byte, and checks each byte before using its bits. The
 * encoder picks the length from the code's size without checking that the code is valid, and the
 * Latin-1 conversion runs each byte through it.
 */
#include "savegame/Utf8.h"

namespace dravik {

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a bounds check, so `at` must be below text.size().
    const unsigned lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return char32_t(lead);
    }
    std::size_t length = 0;
    char32_t code = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return std::nullopt;
    }
    // The length test comes first, so a sequence cut short is refused before its missing bytes are
    // read.
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return std::nullopt;
        }
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    const auto put = [&](unsigned value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, E9 would widen to a huge code without the cast; with it the result
        // is C3 A9.
        AppendUtf8(text, static_cast<unsigned char>(byte));
    }
    return text;
}

}  // namespace dravik
