#include "character/FieldCatalogue.h"
#include "cli/JsonInput.h"
#include "savegame/Container.h"
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The keys are dravik-cli's public names: scripts and JSON files use them.
// These tests hold them to the list in tests/cli/keys.txt, and the manual
// page to the catalogue.
namespace dravik::test {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& words, const std::string& between) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : between) + word;
    }
    return text;
}

// A key that changes breaks every script that used it: a changed, added or
// removed key must change keys.txt in the same commit, on purpose.
TEST(KeysTest, EveryKeyIsTheOneInKeysTxtInTheSameOrder) {
    std::vector<std::string> keys;
    for (const FieldRow& row : FieldCatalogue()) {
        keys.push_back(row.path);
    }
    const std::vector<std::string> listed = Lines(ReadText(DRAVIK_KEY_LIST));
    std::size_t same = 0;
    while (same < keys.size() && same < listed.size() && keys[same] == listed[same]) {
        ++same;
    }
    const auto at = [same](const std::vector<std::string>& list) {
        return same < list.size() ? "\"" + list[same] + "\"" : std::string("nothing");
    };
    EXPECT_TRUE(same == keys.size() && same == listed.size())
        << "line " << same + 1 << " of keys.txt: the catalogue has " << at(keys) << ", keys.txt "
        << at(listed);
}

// The KEYS section of the manual page, its lines joined by spaces.
std::string ManualKeysSection() {
    const std::string page = ReadText(DRAVIK_MANUAL_PAGE);
    const std::size_t start = page.find("\n.SH KEYS\n");
    const std::size_t end = page.find("\n.SH ", start + 1);
    EXPECT_NE(start, std::string::npos);
    std::string section = page.substr(start, end - start);
    for (char& c : section) {
        c = c == '\n' ? ' ' : c;
    }
    return section;
}

TEST(KeysTest, TheManualPageListsTheCatalogueKeysAndLimits) {
    const std::string section = ManualKeysSection();
    // Each group of keys but the perks, which `dravik-cli perks` lists, with
    // the word the page writes for its names.
    const std::vector<std::pair<std::string, std::string>> groups{
        {"stats", "STAT"},   {"damage", "TYPE"}, {"skills", "SKILL"},
        {"traits", "TRAIT"}, {"kills", "KILL"},
    };
    std::set<std::string> listed{"perks"};
    for (const auto& [group, word] : groups) {
        listed.insert(group);
        const std::string sentence =
            ".I " + word + " is one of " + Joined(KeyNames(group), ", ") + ".";
        EXPECT_NE(section.find(sentence), std::string::npos) << "missing: " << sentence;
    }
    for (const FieldRow& row : FieldCatalogue()) {
        const std::size_t dot = row.path.find('.');
        if (dot != std::string::npos) {
            EXPECT_TRUE(listed.contains(row.path.substr(0, dot))) << row.path;
        }
    }
    for (const std::string& limit :
         {"At most " + std::to_string(kMaxNameLength) + " Latin-1 characters",
          "is 0 to " + std::to_string(kMaxPerkRank) + "; 0 removes the perk"}) {
        EXPECT_NE(section.find(limit), std::string::npos) << "missing: " << limit;
    }
    const std::string page = ReadText(DRAVIK_MANUAL_PAGE);
    const std::string size = "at most " + std::to_string(cli::kMaxDocumentMiB) + " MiB.";
    EXPECT_NE(page.find(size), std::string::npos) << "missing: " << size;
}

}  // namespace
}  // namespace dravik::test
