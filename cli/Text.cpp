#include "cli/Text.h"

namespace dravik::cli {

std::string Printable(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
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
