#pragma once

#include <ostream>
#include <string>
#include <vector>

// `dravik-cli find`: the picker's search and row order, under a game folder
// given or under the game's installs found on this machine.
namespace dravik::cli {

struct SavegameListing {
    // The folder the savegames lie in, ending in the system's separator; the
    // game folder as given when none was found.
    std::string folder;
    // File names in the picker's row order.
    std::vector<std::string> names;
    // Why the game folder could not be read, in the system's words; empty
    // when it could.
    std::string unreadable;
};

SavegameListing ListSavegames(const std::string& gameFolder);

// The game folders to list when none is given: the first where the game is
// installed, or with `all` every one, in the order the editor tries them.
// When the game is installed nowhere, tells `err` each place looked in and
// gives none.
std::vector<std::string> InstalledGameFolders(bool all, std::ostream& err);

// Prints the listing of each game folder: the folder, then the savegames'
// names, each followed by `end`; an empty record stands between two
// listings. A folder that cannot be read is reported to `err` instead.
// Returns the exit status: kExitSavegame when a folder could not be read.
int PrintListings(const std::vector<std::string>& gameFolders, char end, std::ostream& out,
                  std::ostream& err);

}  // namespace dravik::cli
