#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A small streaming JSON writer for `show --json`. The two outer levels put
// each member on its own line; deeper objects and arrays stay on one line.
namespace dravik::cli {

// How bytes of 0x80 and above are rendered in a JSON string.
enum class HighBytes {
    // Each byte is the Latin-1 character of that code, written \u00XX: the
    // savegame's own texts, whose code page the file does not say.
    Latin1,
    // Well-formed UTF-8 passes through; any other byte is written \u00XX:
    // paths as the system gave them.
    Utf8,
};

// `text` as a quoted JSON string: quote, backslash and every control
// character escaped, high bytes as `high` says.
std::string JsonString(std::string_view text, HighBytes high);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view text, HighBytes high);
    void Number(std::int64_t value);
    void Bool(bool value);
    // Ends the document with a newline.
    void Finish();

private:
    struct Level {
        bool empty = true;
    };
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    bool Broken(std::size_t depth) const { return depth <= 2; }

    std::ostream& m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

}  // namespace dravik::cli
