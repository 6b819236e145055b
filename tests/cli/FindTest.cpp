#include "tests/cli/CliFixture.h"

#include <fstream>
#include <system_error>
#include <tuple>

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
#ifndef _WIN32  // one folder where letter case does not count; names not from UTF-16
        {"an empty folder differing in case only is passed over",
         {"SAVE/", "save/z.sav"},
         "save/",
         {"z.sav"}},
        {"bytes compare unsigned, whatever the signedness of char",
         {"save/\xc3\xa9.sav", "save/a.sav"},
         "save/",
         {"a.sav", "\xc3\xa9.sav"}},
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
}

TEST_F(FindTest, AGameFolderThatCannotBeReadFailsWithTheSystemsReason) {
    const std::string file = MakeGameFolder({"a.sav"}) + "/a.sav";
    const std::vector<std::tuple<std::string, std::string, std::errc>> cases{
        {"missing", (Folder() / "no such folder").string(), std::errc::no_such_file_or_directory},
        {"a file", file, std::errc::not_a_directory},
    };
    for (const auto& [what, folder, reason] : cases) {
        const CliResult result = RunCli({"find", folder});
        EXPECT_EQ(result.status, 1) << what;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_NE(result.err.find("'" + folder + "'"), std::string::npos) << what << result.err;
#ifndef _WIN32  // Windows words its reasons otherwise
        EXPECT_NE(result.err.find(std::make_error_code(reason).message()), std::string::npos)
            << what << ": " << result.err;
#endif
    }
#ifndef _WIN32
    const std::string game = MakeGameFolder({"save/a.sav"});
    std::filesystem::permissions(Folder(), std::filesystem::perms(0755));
    std::filesystem::permissions(game, std::filesystem::perms::none);
    const CliResult unreadable = RunCliUnprivileged({"find", game});
    std::filesystem::permissions(game, std::filesystem::perms(0755));
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("'" + game + "': " +
                                  std::make_error_code(std::errc::permission_denied).message()),
              std::string::npos)
        << unreadable.err;
#endif
}

}  // namespace
}  // namespace dravik::test
