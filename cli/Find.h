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
};

SavegameListing ListSavegames(const std::string& gameFolder);

}  // namespace dravik::cli
