/*
 * Renders JSON as text, straight to a stream and without building a tree. Each writer call first
 * passes through BeforeValue, which uses the stack of open levels to decide on comma, line break
 * and indent. Key leaves a flag so that the value after it gets no separator of its own. Nothing
 * checks the order of calls: each End call needs its matching Begin, and in an object a Key must
 * precede each value.
 */
#include "cli/Json.h"

#include "savegame/Utf8.h"

namespace dravik::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendCodeUnit(std::string& out, unsigned value) {
    out += "\\u00";
    out += kHex[(value >> 4) & 15];
    out += kHex[value & 15];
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
        } else if (std::size_t next = i; high == HighBytes::Utf8 && DecodeUtf8(text, next)) {
            out += text.substr(i, next - i);
            // The loop's ++i adds the last step: for two bytes at 4, next is 6, i becomes 5 and
            // the loop goes on at 6.
            i = next - 1;
        } else {
            // Takes one byte only, so after a malformed byte decoding starts afresh at the next.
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
    // The level is already popped, so + 1 restores its depth, and the bracket lines up with the
    // parent's indent. An empty level closes on the same line.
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
