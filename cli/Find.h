#pragma once

#include <string>
#include <vector>

// `dravik-cli find`: the picker's search and row order.
namespace dravik::cli {

struct SavegameListing {
    // The folder the savegames lie in, ending in '/'; the game folder as
    // given when none was found.
    std::string folder;
    // File names in the picker's row order.
    std::vector<std::string> names;
    // Why the game folder could not be read, in the system's words; empty
    // when it could.
    std::string unreadable;
};

SavegameListing ListSavegames(const std::string& gameFolder);

}  // namespace dravik::cli
