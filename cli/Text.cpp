/*
 * Turns names, paths, labels and word lists into text for the terminal. The two Printable
 * functions differ in how they read their input, one byte per character or UTF-8, and share
 * AppendEscaped for what must not be printed raw.
 */
#include "cli/Text.h"

#include "savegame/Utf8.h"

#include <optional>

namespace dravik::cli {
namespace {

// The high four bits give the first digit and the low four the second: byte 0x1b becomes \x1b.
void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

}  // namespace

std::string PrintableLatin1(std::string_view latin1) {
    std::string out;
    for (const char byte : latin1) {
        const auto code = static_cast<unsigned char>(byte);
        if (IsControlCharacter(code)) {
            AppendEscaped(out, code);
        } else {
            AppendUtf8(out, code);
        }
    }
    return out;
}

std::string PrintableUtf8(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        // The loop relies on `at` being moved past a decoded character and left in place on
        // failure, where one byte is escaped and decoding resumes at the next.
        const std::optional<char32_t> code = DecodeUtf8(text, at);
        if (!code) {
            AppendEscaped(out, static_cast<unsigned char>(text[at++]));
        } else if (IsControlCharacter(*code)) {
            // A control character may take several bytes: U+0085 is written \xc2\x85.
            for (std::size_t i = start; i < at; ++i) {
                AppendEscaped(out, static_cast<unsigned char>(text[i]));
            }
        } else {
            out += text.substr(start, at - start);
        }
    }
    return out;
}

std::string Label(std::string_view label) {
    std::string out(label);
    if (out.empty() || out.back() != ':') {
        out += ':';
    }
    return out;
}

std::string WrappedList(const std::vector<std::string>& words, std::string_view indent,
                        std::size_t width) {
    std::string out;
    std::string line(indent);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i] + (i + 1 < words.size() ? "," : "");
        // The 1 is the joining space, and the comma already counts as part of the word. The first
        // test keeps a word wider than the line from leaving an empty line before it; such a word
        // is not cut.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line = indent;
        }
        if (line.size() > indent.size()) {
            line += ' ';
        }
        line += word;
    }
    return out + line + '\n';
}

}  // namespace dravik::cli
