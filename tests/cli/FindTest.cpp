#include "tests/cli/CliFixture.h"

#include <fstream>

namespace dravik::test {
namespace {

struct FindCase {
    std::string what;
    std::vector<std::string> entries;  // under the game folder; a trailing '/' makes a folder
    std::optional<std::string> found;  // the folder below the game folder, ending in '/'
    std::vector<std::string> rows;
};

class FindTest : public CliTest {
protected:
    std::string MakeGameFolder(const std::vector<std::string>& entries) {
        const auto game = Folder() / "game";
        std::filesystem::remove_all(game);
        std::filesystem::create_directories(game);
        for (const auto& entry : entries) {
            const auto path = game / entry;
            if (entry.ends_with('/')) {
                std::filesystem::create_directories(path);
            } else {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path) << "x";
            }
        }
        return game.string();
    }
};

TEST_F(FindTest, ListsTheFirstPlaceWithSavegamesInThePickersRowOrder) {
    const std::vector<FindCase> cases{
        {"core/user/save first",
         {"core/user/save/a.sav", "user/save/u.sav", "save/b.sav", "x.sav"},
         "core/user/save/",
         {"a.sav"}},
        {"user/save when core/user/save has none",
         {"core/user/save/readme.txt", "user/save/q.sav", "save/b.sav"},
         "user/save/",
         {"q.sav"}},
        {"save", {"save/b.sav", "x.sav"}, "save/", {"b.sav"}},
        {"the folder itself", {"x.sav", "other/y.sav"}, "", {"x.sav"}},
        {"any letter case",
         {"Core/USER/Save/Alpha.SAV", "save/b.sav"},
         "Core/USER/Save/",
         {"Alpha.SAV"}},
        {"first on top, the rest reversed",
         {"save/b.sav", "save/a.sav", "save/d.SAV", "save/c.sav", "save/notes.txt",
          "save/folder.sav/"},
         "save/",
         {"a.sav", "d.SAV", "c.sav", "b.sav"}},
#ifndef _WIN32  // one folder where letter case does not count
        {"an empty folder differing in case only is passed over",
         {"SAVE/", "save/z.sav"},
         "save/",
         {"z.sav"}},
#endif
        {"nothing found", {"saves/x.sav", "save/x.sav.bak", "core/user/save/"}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const std::string game = MakeGameFolder(c.entries);
        std::string expected = (c.found ? game + "/" + *c.found : game) + "\n";
        for (const auto& row : c.rows) {
            expected += row + "\n";
        }
        const CliResult result = RunCli({"find", game});
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(result.out, expected) << c.what;
        EXPECT_EQ(result.err, "") << c.what;
    }
}

TEST_F(FindTest, TheGivenFolderIsKeptAsGiven) {
    const std::string game = MakeGameFolder({"save/a.sav"});
    EXPECT_EQ(RunCli({"find", game + "/"}).out, game + "/save/\na.sav\n");
    const std::string missing = (Folder() / "no such folder").string();
    const CliResult result = RunCli({"find", missing});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, missing + "\n");
}

}  // namespace
}  // namespace dravik::test
