#include "savegame/SteamLibraries.h"

#include "savegame/FolderList.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace dravik {
namespace {

// A key with its value: a string, or a block of keys.
struct KeyValue {
    std::string key;
    std::optional<std::string> value;  // nullopt for a block
    std::vector<KeyValue> children;
};

struct Token {
    enum Kind { kString, kOpen, kClose, kEnd, kBroken } kind;
    std::string text;
};

// Splits KeyValues text into quoted strings and braces; comments run from
// "//" to the end of the line.
class Tokens {
public:
    explicit Tokens(std::string_view text) : m_text(text) {}

    Token Next() {
        SkipSpaceAndComments();
        if (m_at == m_text.size()) {
            return {Token::kEnd, {}};
        }
        const char c = m_text[m_at];
        if (c == '{' || c == '}') {
            ++m_at;
            return {c == '{' ? Token::kOpen : Token::kClose, {}};
        }
        if (c == '"') {
            return Quoted();
        }
        return {Token::kBroken, {}};  // Steam quotes every key and value
    }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    void SkipSpaceAndComments() {
        while (m_at < m_text.size()) {
            if (IsSpace(m_text[m_at])) {
                ++m_at;
            } else if (m_text.substr(m_at, 2) == "//") {
                const std::size_t end = m_text.find('\n', m_at);
                m_at = end == std::string_view::npos ? m_text.size() : end;
            } else {
                return;
            }
        }
    }

    // Steam writes '\' and '"' escaped; an escape it does not use keeps its
    // backslash, so a path written without escapes reads as written.
    Token Quoted() {
        std::string text;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return {Token::kString, std::move(text)};
            }
            if (c != '\\' || m_at + 1 == m_text.size()) {
                text += c;
                continue;
            }
            const char next = m_text[++m_at];
            switch (next) {
                case '\\':
                case '"':
                    text += next;
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 't':
                    text += '\t';
                    break;
                default:
                    text += '\\';
                    text += next;
            }
        }
        return {Token::kBroken, {}};  // cut short inside the quotes
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// Far deeper than any file Steam writes; keeps a hostile file from
// exhausting the stack.
constexpr int kDeepestBlock = 64;

// Reads keys into `into` up to the end of the block: its '}', or for the
// outermost (depth 0) the end of the text.
bool ParseBlock(Tokens& tokens, int depth, std::vector<KeyValue>& into) {
    for (;;) {
        Token key = tokens.Next();
        if (key.kind == Token::kEnd || key.kind == Token::kClose) {
            return (key.kind == Token::kEnd) == (depth == 0);
        }
        if (key.kind != Token::kString) {
            return false;
        }
        KeyValue entry{std::move(key.text), std::nullopt, {}};
        Token value = tokens.Next();
        if (value.kind == Token::kString) {
            entry.value = std::move(value.text);
        } else if (value.kind != Token::kOpen || depth == kDeepestBlock ||
                   !ParseBlock(tokens, depth + 1, entry.children)) {
            return false;
        }
        into.push_back(std::move(entry));
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

const KeyValue* Find(const std::vector<KeyValue>& entries, std::string_view key) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const KeyValue& e) {
        return EqualsIgnoringCase(e.key, key);
    });
    return found == entries.end() ? nullptr : &*found;
}

// Libraries are numbered; other keys of the root block ("contentstatsid")
// are not libraries.
bool IsNumber(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::vector<std::string>> ParseLibraryFolders(std::string_view text) {
    Tokens tokens(text);
    std::vector<KeyValue> top;
    if (!ParseBlock(tokens, 0, top)) {
        return std::nullopt;
    }
    std::vector<std::string> folders;
    const KeyValue* root = Find(top, "libraryfolders");
    if (root == nullptr || root->value) {
        return folders;
    }
    for (const KeyValue& library : root->children) {
        if (!IsNumber(library.key)) {
            continue;
        }
        const KeyValue* path = library.value ? &library : Find(library.children, "path");
        if (path != nullptr && path->value && !path->value->empty()) {
            folders.push_back(*path->value);
        }
    }
    return folders;
}

std::vector<std::string> SteamLibraries(const std::string& steamFolder) {
    FolderList libraries;
    libraries.Add(steamFolder);
    std::ifstream file(PathOfUtf8(JoinPath(steamFolder, "steamapps/libraryfolders.vdf")),
                       std::ios::binary);
    if (!file) {
        return std::move(libraries).Take();
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (const auto listed = ParseLibraryFolders(text.str())) {
        for (const std::string& library : *listed) {
            libraries.Add(library);
        }
    }
    return std::move(libraries).Take();
}

}  // namespace dravik
