#include "cli/JsonInput.h"

#include "character/CharacterTables.h"
#include "cli/Json.h"
#include "cli/JsonSchema.h"
#include "savegame/NameText.h"
#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <set>

namespace dravik::cli {
namespace {

using nlohmann::json;

// Objects and lists inside each other: the schema has three at most
// (damage.TYPE.threshold, perks[i].rank); one more lets a value one level
// too deep be refused by its key.
constexpr std::size_t kMaxDepth = 4;
// The most of a key or value a message quotes.
constexpr std::size_t kExcerptBytes = 40;

// `text` cut after kExcerptBytes, at a character boundary, marked by "...".
std::string Cut(std::string text) {
    if (text.size() <= kExcerptBytes) {
        return text;
    }
    std::size_t end = kExcerptBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text + "...";
}

// Text from the document as a message quotes it: escaped as in a JSON
// string, without the quotes, and cut.
std::string Excerpt(std::string_view text) {
    // Escaping never shortens, so twice the excerpt's bytes are enough.
    const std::string quoted = JsonString(text.substr(0, 2 * kExcerptBytes), HighBytes::Utf8);
    return Cut(quoted.substr(1, quoted.size() - 2));
}

// A value as a message shows it.
std::string Shown(const json& value) {
    return Cut(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Thrown with a message that names the key; caught once, at the top.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw Refusal{path + ": " + why};
}

// Checks, while the parser reads the document, what the parsed value no
// longer tells: how deep it nests, keys holding a '.', keys given twice.
// Syntax errors get their byte offset. Builds nothing.
class ShapeCheck final : public nlohmann::json_sax<json> {
public:
    explicit ShapeCheck(std::string_view text) : m_text(text) {}

    const std::string& Error() const { return m_error; }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Level& level = m_levels.back();
        level.key = name;
        const std::string path = ChildPath();
        if (name.find('.') != std::string::npos) {
            return Fail(path + ": a key holds no '.'; write nested objects, as 'show --json' does");
        }
        if (!level.keys.insert(name).second) {
            return Fail(path + ": given more than once");
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const json::exception&) override {
        // The parser counts the byte it stopped at from 1.
        const std::size_t at = position > 0 ? position - 1 : 0;
        const std::string where = "byte offset " + std::to_string(at);
        if (m_done) {
            return Fail("not a JSON document: something follows it at " + where);
        }
        if (at >= m_text.size()) {
            return Fail("not a JSON document: it ends before it is complete, at " + where);
        }
        return Fail("not a JSON document: a syntax error at " + where + ", at \"" +
                    Excerpt(m_text.substr(at)) + "\"");
    }

private:
    struct Level {
        bool object = false;
        std::string path;            // as messages show it
        std::set<std::string> keys;  // an object's keys so far
        std::string key;             // an object's current key
        std::size_t count = 0;       // a list's values so far
    };

    // The path of the value that starts now; in a list, it takes the next
    // index.
    std::string ChildPath() {
        if (m_levels.empty()) {
            return "";
        }
        Level& level = m_levels.back();
        if (!level.object) {
            return level.path + "[" + std::to_string(level.count++) + "]";
        }
        return (level.path.empty() ? "" : level.path + ".") + Excerpt(level.key);
    }

    bool Value() {
        if (!m_levels.empty() && !m_levels.back().object) {
            ChildPath();
        }
        return true;
    }

    bool Open(bool object) {
        std::string path = ChildPath();
        if (m_levels.size() == kMaxDepth) {
            return Fail(path + ": nested deeper than any key goes (" + std::to_string(kMaxDepth) +
                        " levels of objects and lists at most)");
        }
        m_levels.push_back({object, std::move(path), {}, {}, 0});
        return true;
    }

    bool Close() {
        m_levels.pop_back();
        m_done = m_levels.empty();
        return true;
    }

    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    std::string_view m_text;
    std::vector<Level> m_levels;
    bool m_done = false;
    std::string m_error;
};

std::int32_t Int32(const json& value, const std::string& path) {
    const bool fits =
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) ||
        (value.is_number_integer() && !value.is_number_unsigned() &&
         value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) {
        Refuse(path, "expected a 32-bit integer, not " + Shown(value));
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

bool IsPrefixOfAKey(const std::string& path) {
    const std::string prefix = path + ".";
    for (const Key& key : FieldCatalogue()) {
        if (key.path.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

Assignment Leaf(const Key& key, const json& value) {
    Assignment assignment;
    assignment.key = &key;
    switch (key.value) {
        case ValueKind::Text: {
            if (!value.is_string()) {
                Refuse(key.path, "expected a string, not " + Shown(value));
            }
            // The name's message names the name, in the editor's words.
            StoredName stored = NameFromUtf8(value.get<std::string>());
            if (!stored.error.empty()) {
                throw Refusal{std::move(stored.error)};
            }
            assignment.text = std::move(stored.bytes);
            break;
        }
        case ValueKind::Flag:
            if (!value.is_boolean()) {
                Refuse(key.path, "expected true or false, not " + Shown(value));
            }
            assignment.flag = value.get<bool>();
            break;
        case ValueKind::Integer:
            assignment.number = Int32(value, key.path);
            break;
    }
    return assignment;
}

// The complete list of perks: those listed get their rank, all others 0.
void Perks(const json& list, std::vector<Assignment>& out) {
    if (!list.is_array()) {
        Refuse(std::string(schema::kPerks), "expected a list, not " + Shown(list));
    }
    std::array<std::int32_t, kPerkCount> ranks{};
    std::array<bool, kPerkCount> listed{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = std::string(schema::kPerks) + "[" + std::to_string(i) + "]";
        const json& entry = list[i];
        if (!entry.is_object()) {
            Refuse(at, "expected an object, not " + Shown(entry));
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != schema::kPerkIndex && key != schema::kPerkName && key != schema::kPerkRank) {
                Refuse(at + "." + Excerpt(key), "unknown key");
            }
        }
        const std::string indexKey(schema::kPerkIndex);
        const std::string nameKey(schema::kPerkName);
        const std::string rankKey(schema::kPerkRank);
        if (!entry.contains(indexKey) || !entry.contains(rankKey)) {
            Refuse(at, "needs an index and a rank");
        }
        const std::int32_t index = Int32(entry[indexKey], at + "." + indexKey);
        if (index < 0 || index >= kPerkCount) {
            Refuse(at + "." + indexKey, "a perk index goes from 0 to " +
                                            std::to_string(kPerkCount - 1) + ", not " +
                                            std::to_string(index));
        }
        if (entry.contains(nameKey) && entry[nameKey] != std::string(kPerkNames[index])) {
            Refuse(at + "." + nameKey, Shown(entry[nameKey]) + " is not the name of perk " +
                                           std::to_string(index) + " (\"" +
                                           std::string(kPerkNames[index]) + "\")");
        }
        if (listed[index]) {
            Refuse(at + "." + indexKey, "perk " + std::to_string(index) + " is listed twice");
        }
        listed[index] = true;
        ranks[index] = Int32(entry[rankKey], at + "." + rankKey);
    }
    for (const Key& key : FieldCatalogue()) {
        if (key.field.kind == FieldKind::PerkRank) {
            Assignment assignment;
            assignment.key = &key;
            assignment.number = ranks[key.field.index];
            out.push_back(assignment);
        }
    }
}

void Walk(const json& value, const std::string& path, std::vector<Assignment>& out) {
    if (const Key* key = FindField(path)) {
        out.push_back(Leaf(*key, value));
        return;
    }
    if (!IsPrefixOfAKey(path)) {
        Refuse(Excerpt(path), "unknown key");
    }
    if (!value.is_object()) {
        Refuse(path, "expected an object, not " + Shown(value));
    }
    for (const auto& [name, child] : value.items()) {
        Walk(child, path + "." + name, out);
    }
}

std::FILE* OpenForReading(const std::string& file) {
#ifdef _WIN32
    // The name is UTF-8; the narrow functions would read it in the ANSI code
    // page.
    const std::filesystem::path path(std::u8string(file.begin(), file.end()));
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(file.c_str(), "rb");
#endif
}

// At most kMaxDocumentBytes + 1 bytes of the document: one more than any
// document takes tells that it is too large without reading the rest.
std::optional<std::string> ReadBounded(const std::string& file, std::istream& in,
                                       std::string& error) {
    std::string text(kMaxDocumentBytes + 1, '\0');
    std::size_t size = 0;
    if (file == "-") {
        in.read(text.data(), std::streamsize(text.size()));
        size = std::size_t(in.gcount());
        if (in.bad()) {
            error = "cannot read the standard input";
            return std::nullopt;
        }
    } else {
        errno = 0;
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(OpenForReading(file),
                                                                     &std::fclose);
        if (stream) {
            size = std::fread(text.data(), 1, text.size(), stream.get());
        }
        if (!stream || std::ferror(stream.get())) {
            error = "cannot read '" + file + "': " + std::strerror(errno);
            return std::nullopt;
        }
    }
    if (size > kMaxDocumentBytes) {
        error = "the document is larger than " + std::to_string(kMaxDocumentMiB) +
                " MiB; a character's document takes a few KB";
        return std::nullopt;
    }
    text.resize(size);
    return text;
}

}  // namespace

std::optional<std::vector<Assignment>> AssignmentsFromJson(std::string_view text,
                                                           std::string& error) {
    // The parser would take a NUL byte for the end of the document.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "not a JSON document: a NUL byte at byte offset " + std::to_string(nul);
        return std::nullopt;
    }
    ShapeCheck check(text);
    if (!json::sax_parse(text, &check)) {
        error = check.Error();
        return std::nullopt;
    }
    // Shallow and of a bounded size now, so the value and its messages are
    // cheap to build.
    const json document = json::parse(text);
    if (!document.is_object()) {
        error = "expected a JSON object, not " + Shown(document);
        return std::nullopt;
    }
    std::vector<Assignment> assignments;
    try {
        for (const auto& [name, value] : document.items()) {
            if (name == schema::kFile) {
                continue;  // where it was shown, not part of the character
            }
            if (name == schema::kPerks) {
                Perks(value, assignments);
            } else {
                Walk(value, name, assignments);
            }
        }
    } catch (const Refusal& refusal) {
        error = refusal.message;
        return std::nullopt;
    }
    return assignments;
}

std::optional<std::vector<Assignment>> ReadJsonAssignments(const std::string& file,
                                                           std::istream& in, std::string& error) {
    try {
        const std::optional<std::string> text = ReadBounded(file, in, error);
        if (!text) {
            return std::nullopt;
        }
        return AssignmentsFromJson(*text, error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read the document";
    } catch (const std::exception&) {
        error = "the document could not be read";
    }
    return std::nullopt;
}

}  // namespace dravik::cli
