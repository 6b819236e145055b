#include "savegame/NameText.h"

#include <cstdint>
#include <cstdio>

namespace dravik {
namespace {

// Decodes the UTF-8 sequence at `at`, moving past it; -1 when it is not one.
long NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned long code = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
        ++at;
        return long(lead);
    }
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
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) {
        return -1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return -1;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return long(code);
}

}  // namespace

StoredName NameFromUtf8(std::string_view text) {
    StoredName name;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const long code = NextCodePoint(text, at);
        if (code < 0) {
            name.error = "not valid UTF-8 text";
            return name;
        }
        if (code == 0 || code > 0xFF) {
            char number[24];
            std::snprintf(number, sizeof number, "U+%04lX", static_cast<unsigned long>(code));
            std::string shown;
            if (code != 0) {
                shown.append("\"").append(text.substr(start, at - start)).append("\" ");
            }
            name.error = "the character " + shown + "(" + number +
                         ") cannot be stored: the savegame keeps the name one byte per character, "
                         "so only Latin-1 characters (U+0001 to U+00FF) fit";
            return name;
        }
        name.bytes += static_cast<char>(static_cast<unsigned char>(code));
    }
    return name;
}

}  // namespace dravik
