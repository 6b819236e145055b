// The sample game folder under examples/ holds exactly what the example
// generator makes, and every savegame in it opens.
#include "examples/ExampleSavegames.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <filesystem>

namespace dravik::test {
namespace {

TEST(Examples, AreUpToDateAndOpen) {
    const std::filesystem::path folder =
        std::filesystem::path(DRAVIK_EXAMPLE_GAME) / examples::kSaveFolder;
    std::size_t count = 0;
    for (const auto& example : examples::ExampleSavegames()) {
        SCOPED_TRACE(example.fileName);
        const std::string path = (folder / example.fileName).string();
        // Regenerate with dravik_make_examples when this fails.
        EXPECT_EQ(ReadFile(path), example.bytes);
        std::vector<std::string> messages;
        CCharacterSave document([&](const std::string& m) { messages.push_back(m); });
        ASSERT_EQ(document.Load(path.c_str()), 1) << messages.at(0);
        EXPECT_EQ(document.GetName(), example.character);
        ++count;
    }
    EXPECT_EQ(count, std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                               std::filesystem::directory_iterator())));
}

}  // namespace
}  // namespace dravik::test
