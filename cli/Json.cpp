#include "cli/Json.h"

namespace dravik::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendCodeUnit(std::string& out, unsigned value) {
    out += "\\u00";
    out += kHex[(value >> 4) & 15];
    out += kHex[value & 15];
}

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string JsonString(std::string_view text, HighBytes high) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            AppendCodeUnit(out, c);
        } else if (c < 0x80) {
            out += char(c);
        } else if (const std::size_t n =
                       high == HighBytes::Utf8 ? Utf8SequenceLength(text.substr(i)) : 0;
                   n > 0) {
            out += text.substr(i, n);
            i += n - 1;
        } else {
            AppendCodeUnit(out, c);
        }
    }
    out += '"';
    return out;
}

void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) {
        return;
    }
    Level& level = m_levels.back();
    if (!level.empty) {
        m_out << ',';
    }
    if (Broken(m_levels.size())) {
        m_out << '\n' << std::string(2 * m_levels.size(), ' ');
    } else if (!level.empty) {
        m_out << ' ';
    }
    level.empty = false;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    m_out << bracket;
    m_levels.push_back({});
}

void JsonWriter::Close(char bracket) {
    const bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty && Broken(m_levels.size() + 1)) {
        m_out << '\n' << std::string(2 * m_levels.size(), ' ');
    }
    m_out << bracket;
}

void JsonWriter::BeginObject() {
    Open('{');
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray() {
    Open('[');
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    m_out << JsonString(key, HighBytes::Utf8) << ": ";
    m_afterKey = true;
}

void JsonWriter::String(std::string_view text, HighBytes high) {
    BeforeValue();
    m_out << JsonString(text, high);
}

void JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    m_out << value;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_out << (value ? "true" : "false");
}

void JsonWriter::Finish() {
    m_out << '\n';
}

}  // namespace dravik::cli
