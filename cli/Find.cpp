#include "cli/Find.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

namespace dravik::cli {
namespace {

namespace fs = std::filesystem;

// The subfolders searched, in order; the empty one is the game folder itself.
const std::vector<std::vector<std::string_view>> kSearchFolders{
    {"core", "user", "save"},
    {"user", "save"},
    {"save"},
    {},
};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsSavegameName(std::string_view name) {
    constexpr std::string_view kSuffix = ".sav";
    return name.size() >= kSuffix.size() &&
           EqualsIgnoringCase(name.substr(name.size() - kSuffix.size()), kSuffix);
}

// The entries of `folder` sorted by name; an unreadable folder has none.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename().native() < b.path().filename().native();
    });
    return entries;
}

std::vector<std::string> SavegamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : SortedEntries(folder)) {
        std::error_code error;
        const std::string name = entry.path().filename().native();
        if (IsSavegameName(name) && entry.is_regular_file(error)) {
            names.push_back(name);
        }
    }
    return names;
}

// Walks `rest` below `folder`, matching each name whatever its case. On
// success `suffix` holds the names as they are on disk, each followed by '/'.
using NameIterator = std::vector<std::string_view>::const_iterator;

bool Search(const fs::path& folder, NameIterator rest, NameIterator end, std::string& suffix,
            std::vector<std::string>& names) {
    if (rest == end) {
        names = SavegamesIn(folder);
        return !names.empty();
    }
    for (const auto& entry : SortedEntries(folder)) {
        std::error_code error;
        const std::string name = entry.path().filename().native();
        if (!EqualsIgnoringCase(name, *rest) || !entry.is_directory(error)) {
            continue;
        }
        if (Search(entry.path(), std::next(rest), end, suffix, names)) {
            suffix.insert(0, name + '/');
            return true;
        }
    }
    return false;
}

}  // namespace

FoundSavegames FindSavegames(const std::string& gameFolder) {
    FoundSavegames found{gameFolder, {}};
    if (gameFolder.empty()) {
        return found;
    }
    for (const auto& subfolders : kSearchFolders) {
        std::string suffix;
        std::vector<std::string> names;
        if (!Search(fs::path(gameFolder), subfolders.cbegin(), subfolders.cend(), suffix, names)) {
            continue;
        }
        if (found.folder.back() != '/') {
            found.folder += '/';
        }
        found.folder += suffix;
        // Each file after the first goes in as the second row.
        found.names.push_back(names.front());
        found.names.insert(found.names.end(), names.rbegin(), names.rend() - 1);
        return found;
    }
    return found;
}

}  // namespace dravik::cli
