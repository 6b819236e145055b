/*
 * Runs the `find` command on folder trees built on disk and compares its exit status, stdout and
 * stderr with text put together from the same paths. Tests on `FindTest` pass the game folder as
 * an argument. Those on `InstalledFindTest` pass none: the environment, and on Windows the
 * registry, is pointed at places inside the test's own folder before the command runs. The
 * savegames hold a single "x", so what is listed follows from names and places, not from content.
 * A tree has to be complete before `RunCli`, and a new `MakeGameFolder` call wipes the tree of the
 * call before.
 */
#include "savegame/FolderList.h"
#include "tests/builder/Environment.h"
#include "tests/builder/RegistryValue.h"
#include "tests/cli/CliFixture.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>
#include <tuple>

namespace dravik::test {
namespace {

struct FindCase {
    std::string what;
    std::vector<std::string> entries;  // under the game folder; a trailing '/' makes a folder
    // No value and an empty string differ: `nullopt` means no savegame was found and the game
    // folder is printed as given, while "" means the savegames lie in the game folder itself.
    std::optional<std::string> found;  // the folder below the game folder, ending in '/'
    std::vector<std::string> rows;
};

class FindTest : public CliTest {
protected:
    // Builds the tree for one case and returns its root. The root has the same path each time, so
    // a string returned earlier points at the new tree after the next call.
    std::string MakeGameFolder(const std::vector<std::string>& entries) {
        const auto game = Folder() / "game";
        // Without this, savegames of the case before would stay and could be found first.
        std::filesystem::remove_all(game);
        std::filesystem::create_directories(game);
        for (const auto& entry : entries) {
            const auto path = game / entry;
            if (entry.ends_with('/')) {
                // A folder made this way can be empty, or can bear a savegame's name, as
                // `save/folder.sav/` does.
                std::filesystem::create_directories(path);
            } else {
                // An `ofstream` creates the file but not the folders above it.
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path) << "x";
            }
        }
        return game.string();
    }
};

TEST_F(FindTest, ListsTheFirstPlaceWithSavegamesInThePickersRowOrder) {
    // The places are tried in the order core/user/save, user/save, save, the folder itself, and
    // the first with a savegame wins. Rows are sorted by name, then the first stays on top and the
    // rest are reversed: a, b, c, d prints as a, d, c, b. In the byte case 0xc3 has to sort after
    // 'a'; compared as signed it would be negative and the two rows would swap.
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
        // The folder is the first line of the output and each savegame name follows on its own.
        // When nothing is found, the folder's line is all there is and the status is still 0.
        std::string expected = (c.found ? JoinPath(game, *c.found) : game) + "\n";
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
    // A separator at the end of the argument must not be doubled in the output: the expected text
    // is the same as for the folder given without it.
    EXPECT_EQ(RunCli({"find", game + kPathSeparator}).out, JoinPath(game, "save/") + "\na.sav\n");
}

// The folder shown is written with the system's separator alone, also where
// the game folder was given with '/' (which Windows takes too).
TEST_F(FindTest, ShowsTheFolderWithTheSystemsSeparator) {
    std::string game = MakeGameFolder({"core/user/save/a.sav"});
    // Taken before the slashes are replaced below, so it keeps the system's separators while the
    // argument loses them.
    const std::string shown = JoinPath(game, "core/user/save/");
    std::replace(game.begin(), game.end(), '\\', '/');
    const CliResult result = RunCli({"find", game});
    EXPECT_EQ(result.out, shown + "\na.sav\n");
#ifdef _WIN32
    EXPECT_EQ(result.out.find('/'), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\\core\\user\\save\\"), std::string::npos) << result.out;
#endif
}

TEST_F(FindTest, AGameFolderThatCannotBeReadFailsWithTheSystemsReason) {
    // A path that exists but is a regular file, to tell "not a directory" from "no such file".
    const std::string file = MakeGameFolder({"a.sav"}) + "/a.sav";
    const std::vector<std::tuple<std::string, std::string, std::errc>> cases{
        {"missing", (Folder() / "no such folder").string(), std::errc::no_such_file_or_directory},
        {"a file", file, std::errc::not_a_directory},
    };
    for (const auto& [what, folder, reason] : cases) {
        const CliResult result = RunCli({"find", folder});
        EXPECT_EQ(result.status, 1) << what;
        EXPECT_EQ(result.out, "") << what;
        // The message has to quote the folder exactly as it was given.
        EXPECT_NE(result.err.find("'" + folder + "'"), std::string::npos) << what << result.err;
#ifndef _WIN32  // Windows words its reasons otherwise
        EXPECT_NE(result.err.find(std::make_error_code(reason).message()), std::string::npos)
            << what << ": " << result.err;
#endif
    }
#ifndef _WIN32
    // This rebuilds the tree, so `file` from the cases above no longer exists from here on.
    const std::string game = MakeGameFolder({"save/a.sav"});
    // The unprivileged run has to get through the parent folder, or the refusal would come from
    // there and not from the game folder.
    std::filesystem::permissions(Folder(), std::filesystem::perms(0755));
    std::filesystem::permissions(game, std::filesystem::perms::none);
    // Root passes over permission bits, so a run with its rights would read the folder all the
    // same.
    const CliResult unreadable = RunCliUnprivileged({"find", game});
    // The rights come back right after the run, since a folder without them can be neither listed
    // nor emptied when the test's files are removed.
    std::filesystem::permissions(game, std::filesystem::perms(0755));
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("'" + game + "': " +
                                  std::make_error_code(std::errc::permission_denied).message()),
              std::string::npos)
        << unreadable.err;
#endif
}

// `find` without a game folder looks where the editor does; here that is a
// HOME (Linux) or a Program Files (x86) (Windows) in the test's own folder.
// (Windows gives every process its own %ProgramFiles%, whatever its parent's
// was.)
class InstalledFindTest : public FindTest {
protected:
    // Makes `folder` with empty savegames at the `names` below it.
    static std::string Install(const std::string& folder, const std::vector<std::string>& names) {
        // The folder is made even when `names` is empty. It is returned so that a caller can build
        // the path and use it in one expression.
        std::filesystem::create_directories(PathOfUtf8(folder));
        for (const auto& name : names) {
            const auto path = PathOfUtf8(JoinPath(folder, name));
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
        return folder;
    }
    static std::string Game(const std::string& folder) {
        return JoinPath(folder, "Fallout Tactics");
    }
    // The game with `names` in a Steam library that `steam`'s list names, in
    // the format Steam writes.
    std::string InSecondSteamLibrary(const std::string& steam,
                                     const std::vector<std::string>& names) {
        // This lies outside `steam`, so the game in it is reached through the library list and not
        // by looking below Steam's own folder.
        const std::string library = JoinPath(machine, "run/media/mmcblk0p1");
        std::string escaped;
        for (const char c : library) {
            // A backslash starts an escape in the quoted strings of this format, so each one is
            // doubled: `C:\Games` is written as `C:\\Games`. Other characters go in unchanged.
            escaped += c == '\\' ? "\\\\" : std::string(1, c);
        }
        std::filesystem::create_directories(PathOfUtf8(JoinPath(steam, "steamapps")));
        std::ofstream(PathOfUtf8(JoinPath(steam, "steamapps/libraryfolders.vdf")))
            << "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" << escaped
            << "\"\n\t}\n}\n";
        return Install(Game(JoinPath(library, "steamapps/common")), names);
    }
    // Gives the whole of stderr, so `places` must hold every folder searched, in the order in
    // which the command names them.
    static std::string NotFound(const std::vector<std::string>& places) {
        std::string message = "dravik-cli: the game is not installed in any of these folders:\n";
        for (const auto& place : places) {
            message += "  " + place + "\n";
        }
        return message + "Name its folder: dravik-cli find GAME_FOLDER\n";
    }

    // Members are initialised in the order they are declared, and those below build their paths
    // from this one, so it has to stay first. `Folder()` is called here during construction,
    // before any `SetUp`.
    std::string machine = Folder().string();
#ifdef _WIN32
    std::string x86 = JoinPath(machine, "Program Files (x86)");
    EnvironmentVariable x86Variable{"ProgramFiles(x86)", x86};
    // Steam's folder as Steam registers it; only on a throwaway registry.
    std::string steam = JoinPath(machine, "Steam");
    // Empty until `RegisterSteam` fills it, so tests that need no registry leave it alone.
    std::optional<RegistryValue> steamKey;
    // True only when the registry may be written and the value was written. A test that gets false
    // has to skip, since the command would not learn of `steam`.
    bool RegisterSteam() {
        if (ThrowawayRegistry()) {
            steamKey.emplace(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath",
                             std::wstring(steam.begin(), steam.end()));  // an ASCII path
        }
        return steamKey && steamKey->Written();
    }
#else
    std::string home = JoinPath(machine, "home");
    EnvironmentVariable homeVariable{"HOME", home};
    // Wine takes its prefix from this variable in place of `~/.wine`, so a value from the
    // developer's shell could lead the search out of the test's home.
    EnvironmentVariable prefixVariable{"WINEPREFIX", std::nullopt};
    std::string steam = JoinPath(home, ".local/share/Steam");
#endif
};

constexpr const char* kNotOnThisMachine =
    "the game may be installed on this machine; the registry is written only where it is "
    "thrown away (DRAVIK_TEST_THROWAWAY_REGISTRY=1)";

TEST_F(InstalledFindTest, ListsTheFirstInstallFound) {
#ifdef _WIN32
    // This place is found through the environment alone, so the test needs no registry and runs on
    // any Windows machine.
    const std::string first = Install(Game(x86), {"core/user/save/b.sav", "core/user/save/a.sav"});
#else
    const std::string first =
        InSecondSteamLibrary(steam, {"core/user/save/b.sav", "core/user/save/a.sav"});
    // A second install that must stay out of the output: without `--all` the search ends at the
    // Steam one.
    Install(Game(JoinPath(home, ".wine/drive_c/Program Files")), {"save/w.sav"});
#endif
    const CliResult result = RunCli({"find"});
    EXPECT_EQ(result.status, 0);
    // With two savegames the reversed rest is a single row, so the order looks like a plain sort.
    EXPECT_EQ(result.out, JoinPath(first, "core/user/save/") + "\na.sav\nb.sav\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(InstalledFindTest, ListsEveryInstallFoundWithAll) {
    const std::string first = InSecondSteamLibrary(steam, {"save/a.sav"});
#ifdef _WIN32
    if (!RegisterSteam()) {
        GTEST_SKIP() << kNotOnThisMachine;
    }
    // The savegame lies in the game folder itself, so the second listing shows a folder with
    // nothing below it.
    const std::string second = Install(Game(JoinPath(machine, "GOG Games")), {"w.sav"});
    const std::wstring gog = L"SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1440151285";
    const RegistryValue gogName(HKEY_LOCAL_MACHINE, gog, L"gameName", L"Fallout Tactics");
    const RegistryValue gogPath(HKEY_LOCAL_MACHINE, gog, L"path",
                                std::wstring(second.begin(), second.end()));
#else
    const std::string second = Install(Game(JoinPath(home, ".wine/drive_c/GOG Games")), {"w.sav"});
#endif
    // An empty line parts the two listings, and none follows the last.
    std::string listings =
        JoinPath(first, "save/") + "\na.sav\n\n" + JoinPath(second, "") + "\nw.sav\n";
    const CliResult result = RunCli({"find", "--all"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, listings);
    EXPECT_EQ(result.err, "");
    // With `-0` every newline becomes a NUL, the empty line between the listings too, which leaves
    // two NULs in a row there. Comparing strings counts embedded NULs, so nothing is cut off at
    // the first.
    std::replace(listings.begin(), listings.end(), '\n', '\0');
    EXPECT_EQ(RunCli({"find", "-0", "--all"}).out, listings);
}

TEST_F(InstalledFindTest, NothingFoundSaysWhereItLookedAndFails) {
#ifdef _WIN32
    if (!ThrowawayRegistry()) {
        GTEST_SKIP() << kNotOnThisMachine;
    }
    // Only the first place is inside the test's folder. The other two are real ones on the
    // machine, where an installed game would be found, hence the skip above.
    const std::vector<std::string> places{Game(x86), "C:\\Program Files\\Fallout Tactics",
                                          "C:\\GOG Games\\Fallout Tactics"};
#else
    const std::string wine = JoinPath(home, ".wine/drive_c");
    // The order is part of the expectation: the Steam folders come first, then those in Wine's
    // drive.
    const std::vector<std::string> places{
        Game(JoinPath(home, ".local/share/Steam/steamapps/common")),
        Game(JoinPath(home, ".steam/steam/steamapps/common")),
        Game(
            JoinPath(home, ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common")),
        Game(JoinPath(wine, "Program Files")),
        Game(JoinPath(wine, "Program Files (x86)")),
        Game(JoinPath(wine, "GOG Games"))};
#endif
    // The first element spells out its type because the list's element type is deduced from it.
    // The second run shows that neither `--all` nor `-0` alters the message or the status.
    for (const auto& args : {std::vector<std::string>{"find"}, {"find", "--all", "-0"}}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, 1) << args.back();
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_EQ(result.err, NotFound(places)) << args.back();
    }
}

#ifdef _WIN32
TEST_F(InstalledFindTest, FindsTheGameThroughSteamsRegistryEntry) {
    // The library alone is not enough: the command has to learn of `steam` from the registry value
    // written next, then read the list inside it.
    const std::string game = InSecondSteamLibrary(steam, {"save/a.sav"});
    if (!RegisterSteam()) {
        GTEST_SKIP() << kNotOnThisMachine;
    }
    const CliResult result = RunCli({"find"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, JoinPath(game, "save/") + "\na.sav\n");
}
#endif

}  // namespace
}  // namespace dravik::test
