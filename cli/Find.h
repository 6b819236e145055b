#pragma once

#include <string>
#include <vector>

// The savegame picker's search as plain std::filesystem code.
namespace dravik::cli {

struct FoundSavegames {
    // The folder the savegames lie in, ending in '/'; the game folder as
    // given when none was found.
    std::string folder;
    // File names in the picker's row order: the first file found on top,
    // the others in the reverse of the search's order.
    std::vector<std::string> names;
};

// Looks in core/user/save, user/save, save and the game folder itself, in
// that order, and stops at the first that holds a file matching "*.sav"
// (letter case ignored). Subfolders are found whatever their letter case, as
// on Windows; where several names differ only in case, they are tried in name
// order. The search's order within a folder is the byte order of the names,
// since a directory listing itself has no defined order.
FoundSavegames FindSavegames(const std::string& gameFolder);

}  // namespace dravik::cli
