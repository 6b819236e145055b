// Where the game is looked for, on a HOME (Linux) or a Program Files and a
// registry (Windows) of the test's own.
#include "savegame/FolderList.h"
#include "savegame/GameInstalls.h"
#include "tests/builder/Environment.h"
#include "tests/builder/RegistryValue.h"
#include "tests/builder/TempDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace dravik::test {
namespace {

using Folders = std::vector<std::string>;

// Lays out a folder tree under a temporary root, points environment variables at it and compares
// what LookForGameInstalls reports with the places expected, in order. The base fixture makes
// folders and Steam library lists; the fixture of the platform adds the variables, which have to
// be set before the search runs. The tests then create game folders and search again, since
// candidates need not exist while First and Found depend on what is on disk.
class GameInstallsTest : public ::testing::Test {
protected:
    // Makes missing parents too and accepts a folder that is already there, so a test can name
    // home and later a folder below it.
    std::string Make(const std::string& relative) {
        const std::string path = JoinPath(root.Path(), relative);
        std::filesystem::create_directories(PathOfUtf8(path));
        return path;
    }
    // Steam's list of its libraries, in the format Steam writes.
    void WriteLibraries(const std::string& steam, const Folders& libraries) {
        std::string text = "\"libraryfolders\"\n{\n";
        for (std::size_t i = 0; i < libraries.size(); ++i) {
            std::string path;
            // A backslash starts an escape inside the quoted text, so C:\Games is written as
            // C:\\Games. A path with forward slashes goes in unchanged.
            for (const char c : libraries[i]) {
                path += c == '\\' ? "\\\\" : std::string(1, c);
            }
            text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + path + "\"\n\t}\n";
        }
        // The stream below makes no folders, so steamapps has to be there before the list can be
        // written into it.
        std::filesystem::create_directories(PathOfUtf8(JoinPath(steam, "steamapps")));
        std::ofstream(PathOfUtf8(JoinPath(steam, "steamapps/libraryfolders.vdf"))) << text + "}\n";
    }
    static std::string Game(const std::string& folder) { return JoinPath(folder, kGameFolderName); }
    static std::string SteamGame(const std::string& library) {
        return Game(JoinPath(library, "steamapps/common"));
    }

    // Sits in the base class so that it exists before the members of the derived fixtures, whose
    // initialisers already call Make, and outlives them.
    TempDir root;
};

#ifndef _WIN32
class LinuxGameInstallsTest : public GameInstallsTest {
protected:
    // Members are initialised in the order they are declared, so home has to stay above the
    // variable that takes its path.
    std::string home = Make("home");
    EnvironmentVariable homeVariable{"HOME", home};
    // A WINEPREFIX of the machine running the test would otherwise move the expected Wine folders
    // away from home/.wine.
    EnvironmentVariable prefixVariable{"WINEPREFIX", std::nullopt};
};

TEST_F(LinuxGameInstallsTest, SteamLibrariesNativeAndFlatpakThenTheWinePrefix) {
    const std::string steam = Make("home/.local/share/Steam");
    const std::string card = Make("run/media/mmcblk0p1");
    WriteLibraries(steam, {steam, card});
    // Steam's link to its own folder is not read twice.
    std::filesystem::create_directories(PathOfUtf8(home + "/.steam"));
    std::filesystem::create_directory_symlink(steam, home + "/.steam/steam");
    const std::string flatpak = Make("home/.var/app/com.valvesoftware.Steam/.local/share/Steam");
    const std::string drive = Make("mnt/second drive/SteamLibrary");
    // card stands in both lists but is expected once, where it was first named: the first list
    // gives steam and card, the second adds flatpak and drive.
    WriteLibraries(flatpak, {flatpak, drive, card});

    const std::string wine = home + "/.wine/drive_c";
    const Folders all{SteamGame(steam),
                      SteamGame(card),
                      SteamGame(flatpak),
                      SteamGame(drive),
                      Game(wine + "/Program Files"),
                      Game(wine + "/Program Files (x86)"),
                      Game(wine + "/GOG Games")};
    EXPECT_EQ(LookForGameInstalls().candidates, all);
    // Index 4 is Program Files in the Wine prefix, behind four Steam libraries: the fallback is
    // not simply the first candidate.
    EXPECT_EQ(LookForGameInstalls().fallback, all[4]);
    EXPECT_EQ(LookForGameInstalls().First(), all[4]) << "the fallback when none holds the game";

    // Filled from the last to the first, each new one comes first.
    for (std::size_t i = all.size(); i-- > 0;) {
        std::filesystem::create_directories(all[i]);
        EXPECT_EQ(LookForGameInstalls().First(), all[i]);
        EXPECT_EQ(LookForGameInstalls().Found(), Folders(all.begin() + long(i), all.end()));
    }
}

TEST_F(LinuxGameInstallsTest, OnlyFoldersHoldTheGameAndEveryPlaceIsLookedInWithoutSteam) {
    const std::string wine = home + "/.wine/drive_c";
    // With no library list to read, the three usual Steam places are candidates themselves, though
    // none of them exists.
    const Folders all{SteamGame(home + "/.local/share/Steam"),
                      SteamGame(home + "/.steam/steam"),
                      SteamGame(home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam"),
                      Game(wine + "/Program Files"),
                      Game(wine + "/Program Files (x86)"),
                      Game(wine + "/GOG Games")};
    EXPECT_EQ(LookForGameInstalls().candidates, all);
    std::filesystem::create_directories(PathOfUtf8(wine + "/GOG Games"));
    // A plain file bearing the game's name, which a check for mere existence would count as an
    // install.
    std::ofstream(PathOfUtf8(all[5])) << "a file";
    EXPECT_EQ(LookForGameInstalls().Found(), Folders{});
}

TEST_F(LinuxGameInstallsTest, TheWinePrefixIsWinePrefixWhenSet) {
    const std::string prefix = Make("prefix");
    const EnvironmentVariable set{"WINEPREFIX", prefix};
    const GameInstalls installs = LookForGameInstalls();
    const std::string programs = Game(prefix + "/drive_c/Program Files");
    EXPECT_EQ(installs.fallback, programs);
    // The three Steam places under HOME still take indexes 0 to 2, so the prefix begins at 3.
    EXPECT_EQ(installs.candidates.at(3), programs);
    EXPECT_EQ(installs.candidates.back(), Game(prefix + "/drive_c/GOG Games"));
}
#else
// Program Files in the test's folder; nothing else may be known of the
// machine unless its registry is a throwaway one.
class WindowsGameInstallsTest : public GameInstallsTest {
protected:
    std::string x86 = Make("Program Files (x86)");
    std::string programs = Make("Program Files");
    EnvironmentVariable x86Variable{"ProgramFiles(x86)", x86};
    EnvironmentVariable programsVariable{"ProgramFiles", programs};
};

std::wstring Wide(const std::string& utf8) {
    // The first call asks for the length, the second fills a string of that size. As the byte
    // count is passed, no terminator is counted: a two-byte "é" gives n = 1, an empty string 0 and
    // an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

TEST_F(WindowsGameInstallsTest, ProgramFilesComeFirstAndTheDefaultFolderLast) {
    const GameInstalls installs = LookForGameInstalls();
    // The machine's own registry may add Steam or GOG folders in the middle, so the test checks a
    // lower bound and the two ends of the list.
    ASSERT_GE(installs.candidates.size(), 4u);
    EXPECT_EQ(installs.candidates[0], Game(x86));
    EXPECT_EQ(installs.candidates[1], Game(programs));
    EXPECT_EQ(installs.candidates.back(), "C:\\Program Files\\Fallout Tactics");
    EXPECT_EQ(installs.fallback, "C:\\Program Files\\Fallout Tactics");
    // The second candidate is made before the first, so that the first one has to overtake it in
    // the next search.
    Make("Program Files\\Fallout Tactics");
    EXPECT_EQ(LookForGameInstalls().First(), Game(programs));
    Make("Program Files (x86)\\Fallout Tactics");
    EXPECT_EQ(LookForGameInstalls().First(), Game(x86));
}

TEST_F(WindowsGameInstallsTest, SteamAndGogAreFoundThroughTheirRegistryKeys) {
    if (!ThrowawayRegistry()) {
        GTEST_SKIP() << "writes to the registry: only where it is thrown away "
                        "(DRAVIK_TEST_THROWAWAY_REGISTRY=1)";
    }
    const std::string steam = Make("Steam");
    const std::string library = Make("Games\\SteamLibrary");
    WriteLibraries(steam, {steam, library});
    // Steam writes its folder in lower case with forward slashes.
    std::string steamPath = steam;
    // The cast matters because tolower is undefined for most negative values, and a char from a
    // non-ASCII path can be negative.
    std::transform(steamPath.begin(), steamPath.end(), steamPath.begin(),
                   [](char c) { return c == '\\' ? '/' : char(std::tolower((unsigned char)c)); });
    const RegistryValue steamKey(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath",
                                 Wide(steamPath));
    // GOG's installer, a 32-bit program, writes into the 32-bit view.
    const std::wstring gog = L"SOFTWARE\\WOW6432Node\\GOG.com\\Games\\";
    const std::string gogGame = Make("GOG\\Fallout Tactics");
    const RegistryValue name(HKEY_LOCAL_MACHINE, gog + L"1440151285", L"gameName",
                             L"Fallout Tactics");
    const RegistryValue path(HKEY_LOCAL_MACHINE, gog + L"1440151285", L"path", Wide(gogGame));
    // A second game with a valid folder, absent from the expected list: the name under the key
    // decides, not the presence of a path.
    const RegistryValue otherName(HKEY_LOCAL_MACHINE, gog + L"1207658930", L"gameName",
                                  L"Fallout 2");
    const RegistryValue otherPath(HKEY_LOCAL_MACHINE, gog + L"1207658930", L"path",
                                  Wide(Make("GOG\\Fallout 2")));
    ASSERT_TRUE(steamKey.Written() && name.Written() && path.Written());

    // The candidate keeps the registry's lower case but has backslashes. The library list names
    // the same folder in its original case, and it is still expected once.
    std::string steamGame = SteamGame(steamPath);
    std::replace(steamGame.begin(), steamGame.end(), '/', '\\');
    const Folders all{Game(x86),
                      Game(programs),
                      steamGame,
                      SteamGame(library),
                      gogGame,
                      "C:\\GOG Games\\Fallout Tactics",
                      "C:\\Program Files\\Fallout Tactics"};
    EXPECT_EQ(LookForGameInstalls().candidates, all);
    Make("Games\\SteamLibrary\\steamapps\\common\\Fallout Tactics");
    // gogGame has existed since its path was registered; the library's folder is new and comes
    // ahead of it.
    EXPECT_EQ(LookForGameInstalls().Found(), (Folders{SteamGame(library), gogGame}));
}
#endif

}  // namespace
}  // namespace dravik::test
