#include "savegame/SavegameSearch.h"

#include "savegame/FolderList.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

namespace dravik {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string_view>;

// The subfolders searched, in order; the empty one is the game folder itself.
const std::vector<Names> kSearchFolders{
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

// By name ignoring letter case; names that differ only in case by bytes.
// Bytes compare as unsigned, as std::string does, so the order is the same
// whether `char` is signed or not.
bool NameOrder(const std::string& a, const std::string& b) {
    const auto folded =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
        });
    if (folded || !EqualsIgnoringCase(a, b)) {
        return folded;
    }
    return a < b;
}

// Names are UTF-8 on every system (on Windows a path's string() would use
// the ANSI code page instead).
std::string Utf8Name(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

bool IsSavegameName(std::string_view name) {
    constexpr std::string_view kSuffix = ".sav";
    return name.size() >= kSuffix.size() &&
           EqualsIgnoringCase(name.substr(name.size() - kSuffix.size()), kSuffix);
}

// The entries of `folder` in name order; an unreadable folder has none.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return NameOrder(Utf8Name(a.path()), Utf8Name(b.path()));
    });
    return entries;
}

std::vector<std::string> SavegamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : SortedEntries(folder)) {
        std::error_code error;
        std::string name = Utf8Name(entry.path());
        if (IsSavegameName(name) && entry.is_regular_file(error)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// Walks `rest` below `folder`, matching each name whatever its case. On
// success `subfolder` holds the names as they are on disk, each followed by
// the system's separator.
bool Search(const fs::path& folder, Names::const_iterator rest, Names::const_iterator end,
            std::string& subfolder, std::vector<std::string>& files) {
    if (rest == end) {
        files = SavegamesIn(folder);
        return !files.empty();
    }
    for (const auto& entry : SortedEntries(folder)) {
        std::error_code error;
        const std::string name = Utf8Name(entry.path());
        if (!EqualsIgnoringCase(name, *rest) || !entry.is_directory(error)) {
            continue;
        }
        if (Search(entry.path(), std::next(rest), end, subfolder, files)) {
            subfolder.insert(0, name + kPathSeparator);
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<SavegameLocation> FindSavegames(const std::string& gameFolder) {
    std::error_code unreadable;
    return FindSavegames(gameFolder, unreadable);
}

std::optional<SavegameLocation> FindSavegames(const std::string& gameFolder,
                                              std::error_code& unreadable) {
    unreadable.clear();
    if (gameFolder.empty()) {
        unreadable = std::make_error_code(std::errc::no_such_file_or_directory);
        return std::nullopt;
    }
    // Every place lies in the game folder, so none can be searched when it
    // cannot be listed.
    const fs::directory_iterator listing(PathOfUtf8(gameFolder), unreadable);
    if (unreadable) {
        return std::nullopt;
    }
    for (const auto& names : kSearchFolders) {
        SavegameLocation found;
        if (Search(PathOfUtf8(gameFolder), names.cbegin(), names.cend(), found.subfolder,
                   found.files)) {
            return found;
        }
    }
    return std::nullopt;
}

std::vector<std::string> PickerRowOrder(const std::vector<std::string>& files) {
    std::vector<std::string> rows;
    if (!files.empty()) {
        rows.push_back(files.front());
        rows.insert(rows.end(), files.rbegin(), std::prev(files.rend()));
    }
    return rows;
}

}  // namespace dravik
