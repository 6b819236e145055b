#pragma once

#include "tests/builder/SavegameBuilder.h"

#include <string>
#include <vector>

// The savegames of the sample game folder: made by the test builder, with
// characters worth looking at in the editor.
namespace dravik::examples {

struct ExampleSavegame {
    std::string fileName;
    std::string character;
    test::Bytes bytes;
};

std::vector<ExampleSavegame> ExampleSavegames();

// Where the sample game keeps its savegames, below the game folder.
inline constexpr const char* kSaveFolder = "core/user/save";

}  // namespace dravik::examples
