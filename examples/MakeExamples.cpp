// Writes the savegames of the sample game folder:
//   dravik_make_examples [game folder]
// The game folder defaults to examples/Fallout Tactics in the source tree.
#include "examples/ExampleSavegames.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const std::filesystem::path game = argc > 1 ? argv[1] : DRAVIK_EXAMPLE_GAME;
    const std::filesystem::path folder = game / dravik::examples::kSaveFolder;
    std::filesystem::create_directories(folder);
    for (const auto& example : dravik::examples::ExampleSavegames()) {
        const auto path = (folder / example.fileName).string();
        dravik::test::WriteFile(path, example.bytes);
        std::printf("%s (%zu bytes): %s\n", path.c_str(), example.bytes.size(),
                    example.character.c_str());
    }
    return 0;
}
