// Where the temporary file of a save goes: the savegame's folder, by the
// rules of each system, whichever system runs the test.
#include "savegame/FilePaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravik {
namespace {

struct PathCase {
    PathRules rules;
    std::string path;
    std::string directory;  // DirectoryOf(path)
    std::string beside;     // the file "t" in that folder
};

TEST(FilePaths, TheFolderOfAPathAndANameInIt) {
    constexpr PathRules kWindows = PathRules::Windows;
    constexpr PathRules kPosix = PathRules::Posix;
    const std::vector<PathCase> cases{
        {kWindows, R"(C:\x.sav)", R"(C:\)", R"(C:\t)"},
        {kWindows, R"(\x.sav)", R"(\)", R"(\t)"},     // the current drive's root, never "\\t"
        {kWindows, R"(C:x.sav)", R"(C:)", R"(C:t)"},  // the drive's current folder
        {kWindows, R"(\\server\share\x.sav)", R"(\\server\share\)", R"(\\server\share\t)"},
        {kWindows, R"(\\server\share\dir\x.sav)", R"(\\server\share\dir)",
         R"(\\server\share\dir\t)"},
        {kWindows, R"(\\?\C:\x.sav)", R"(\\?\C:\)", R"(\\?\C:\t)"},
        {kWindows, R"(\\?\UNC\server\share\x.sav)", R"(\\?\UNC\server\share\)",
         R"(\\?\UNC\server\share\t)"},
        {kWindows, R"(C:\Games\save\x.sav)", R"(C:\Games\save)", R"(C:\Games\save\t)"},
        {kWindows, R"(C:/Games//x.sav)", R"(C:/Games)", R"(C:/Games\t)"},
        {kWindows, R"(C:/x.sav)", R"(C:/)", R"(C:/t)"},
        {kWindows, R"(save\x.sav)", R"(save)", R"(save\t)"},
        {kWindows, R"(x.sav)", R"(.)", R"(.\t)"},
        {kPosix, "/x.sav", "/", "/t"},
        {kPosix, "//x.sav", "/", "/t"},
        {kPosix, "/home/ann/save/x.sav", "/home/ann/save", "/home/ann/save/t"},
        {kPosix, "save//x.sav", "save", "save/t"},
        {kPosix, "x.sav", ".", "./t"},
        {kPosix, R"(C:\x.sav)", ".", "./t"},  // a backslash is part of a name here
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string directory = DirectoryOf(c.path, c.rules);
        EXPECT_EQ(directory, c.directory);
        // Joins onto the computed folder, not the one in the table, so the two functions are
        // checked as a save chains them.
        EXPECT_EQ(InDirectory(directory, "t", c.rules), c.beside);
    }
}

TEST(FilePaths, WindowsLongPrefixGoesWhereThePlainPathFits) {
    // 3 characters for the drive and 256 letters. With the terminating null that makes 260, the
    // classic Windows limit for a path.
    const std::wstring fits = L"C:\\" + std::wstring(256, L'a');  // 259 characters
    const std::wstring tooLong = fits + L'a';
    // Pairs of the given path and the one expected back. A volume name has no plain spelling, so
    // its prefix stays, as it does before the path of 260 characters.
    const std::vector<std::pair<std::wstring, std::wstring>> cases{
        {L"\\\\?\\C:\\Games\\x.sav", L"C:\\Games\\x.sav"},
        {L"\\\\?\\UNC\\server\\share\\x.sav", L"\\\\server\\share\\x.sav"},
        {L"\\\\?\\Volume{0b1c}\\x.sav", L"\\\\?\\Volume{0b1c}\\x.sav"},
        {L"C:\\x.sav", L"C:\\x.sav"},
        {L"\\\\?\\" + fits, fits},
        {L"\\\\?\\" + tooLong, L"\\\\?\\" + tooLong},
    };
    for (const auto& [given, plain] : cases) {
        // The length tells the two long cases apart in a failure: 4 characters of prefix make them
        // 263 and 264.
        EXPECT_EQ(WithoutLongPrefix(given), plain) << given.size();
    }
}

}  // namespace
}  // namespace dravik
