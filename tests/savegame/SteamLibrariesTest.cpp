// Steam's library list: its text format as Steam writes it, old and new,
// written by hand or cut short, and the file under a Steam folder.
#include "savegame/FolderList.h"
#include "savegame/SteamLibraries.h"
#include "tests/builder/TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dravik::test {
namespace {

using Folders = std::vector<std::string>;

// Whole text that lists no library expects an empty Folders, which does not compare equal to
// nullopt, so a parser that confuses "nothing listed" with "malformed" fails the case.
struct ParseCase {
    const char* what;
    const char* text;
    std::optional<Folders> folders;  // nullopt: not whole KeyValues text
};

// As a Windows Steam of 2023 writes it: tabs, a block per library with the
// games it holds, the Steam folder itself as library 0.
constexpr const char* kNewFormat = R"("libraryfolders"
{
	"0"
	{
		"path"		"C:\\Program Files (x86)\\Steam"
		"label"		""
		"contentid"		"3344917264829571130"
		"totalsize"		"0"
		"update_clean_bytes_tobedeleted"		"0"
		"update_corrupted_bytes"		"0"
		"apps"
		{
			"228980"		"415483495"
		}
	}
	"1"
	{
		"path"		"D:\\SteamLibrary"
		"label"		"Games"
		"contentid"		"6019185128447283126"
		"totalsize"		"2000381014016"
		"apps"
		{
			"38420"		"1843123814"
		}
	}
	"2"
	{
		"path"		"E:\\Spiele\\Steam"
		"label"		""
		"apps"
		{
		}
	}
}
)";

// As Steam wrote it until 2021: a root key spelt otherwise, the library
// folders as plain values, two numbers of Steam's own that are no library.
constexpr const char* kOldFormat = R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1561832478"
	"ContentStatsID"		"-1583374111107874851"
	"1"		"D:\\Games\\Steam"
	"2"		"E:\\SteamLibrary"
}
)";

// A Steam Deck: its own folder and the SD card.
constexpr const char* kSteamDeck =
    "\"libraryfolders\"\n{\n\t\"contentstatsid\"\t\t\"-6795413306484232128\"\n"
    "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/deck/.local/share/Steam\"\n"
    "\t\t\"label\"\t\t\"\"\n\t}\n"
    "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/run/media/mmcblk0p1\"\n\t\t\"label\"\t\t\"\"\n"
    "\t\t\"apps\"\n\t\t{\n\t\t\t\"38420\"\t\t\"1843123814\"\n\t\t}\n\t}\n}\n";

// A library is an entry under the root whose key is a number and which has a path, either as its
// plain value or as "path" in its block. So "1a", an empty key, an empty value and a block in
// place of the path are all passed over, and only "4" is kept in that case. In the escapes case a
// doubled backslash becomes one and \n becomes a newline, while the unknown \S keeps its
// backslash. Two slashes inside quotes belong to the path and start no comment.
const std::vector<ParseCase> kParseCases{
    {"new format", kNewFormat,
     Folders{"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary", "E:\\Spiele\\Steam"}},
    {"old format", kOldFormat, Folders{"D:\\Games\\Steam", "E:\\SteamLibrary"}},
    {"Steam Deck", kSteamDeck, Folders{"/home/deck/.local/share/Steam", "/run/media/mmcblk0p1"}},
    {"no space between tokens", R"("libraryfolders"{"0"{"path""/a"}"1"{"label""x""path""/b"}})",
     Folders{"/a", "/b"}},
    {"CRLF, spaces and blank lines",
     "\r\n  \"libraryfolders\"  \r\n{\r\n\r\n   \"1\"   \"/a b\"\r\n\t \"2\" { \"path\"\t\"/c\" }"
     "\r\n}\r\n",
     Folders{"/a b", "/c"}},
    {"escapes", R"("libraryfolders" { "1" "D:\\\\x\\" "2" "E:\\My \"Games\"" "3" "F:\Steam\n" })",
     Folders{"D:\\\\x\\", "E:\\My \"Games\"", "F:\\Steam\n"}},
    {"comments", R"(// written by hand
"libraryfolders" // the root
{
	// "9" { "path" "/commented out" }
	"1" "//server/share" // a path, then a comment
}
// the end)",
     Folders{"//server/share"}},
    {"keys in any letter case", R"("LIBRARYFOLDERS" { "0" { "Path" "/a" } })", Folders{"/a"}},
    {"what is no library is passed over",
     R"("libraryfolders" { "contentstatsid" "1" "1a" "/x" "" "/y" "1" { "label" "none" }
        "2" "" "3" { "path" { } } "4" "/kept" })",
     Folders{"/kept"}},
    {"another file", R"("InstallConfigStore" { "Software" { } })", Folders{}},
    {"a plain value for a root", R"("libraryfolders" "x")", Folders{}},
    {"empty", "", Folders{}},
    {"cut short inside a value", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Pro",
     std::nullopt},
    {"cut short after a key", "\"libraryfolders\" { \"1\"", std::nullopt},
    {"a brace missing", "\"libraryfolders\" { \"1\" \"/a\"", std::nullopt},
    {"a brace too many", "\"libraryfolders\" { \"1\" \"/a\" } }", std::nullopt},
    {"a block where a key belongs", "\"libraryfolders\" { { \"1\" \"/a\" } }", std::nullopt},
    {"an unquoted word", "libraryfolders { \"1\" \"/a\" }", std::nullopt},
};

TEST(SteamLibrariesTest, ParsesTheLibraryList) {
    for (const ParseCase& c : kParseCases) {
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and `what`
        // tells which one failed.
        EXPECT_EQ(ParseLibraryFolders(c.text), c.folders) << c.what;
    }
}

TEST(SteamLibrariesTest, HostileNestingIsRefused) {
    std::string deep = "\"libraryfolders\" ";
    for (int i = 0; i < 100000; ++i) {
        deep += "\"k\" {";
    }
    deep += std::string(100000, '}');
    EXPECT_EQ(ParseLibraryFolders(deep), std::nullopt);
}

// Builds a Steam folder inside a temporary root, so that SteamLibraries reads a real list file
// from disk. A test starts with the Steam folder alone; steamapps and the list appear only once
// WriteList is called.
class SteamFolderTest : public ::testing::Test {
protected:
    std::string Make(const std::string& name) {
        const std::string path = JoinPath(root.Path(), name);
        // Folders that exist already are no error here, so WriteList can ask for Steam/steamapps
        // although Steam was made before.
        std::filesystem::create_directories(PathOfUtf8(path));
        return path;
    }
    void WriteList(const std::string& text) {
        Make("Steam/steamapps");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test reads it. Binary mode keeps Windows from turning \n into \r\n.
        std::ofstream(PathOfUtf8(JoinPath(steam, "steamapps/libraryfolders.vdf")), std::ios::binary)
            << text;
    }
    // A path as Steam writes it into the file.
    static std::string Escaped(const std::string& path) {
        // Only backslashes are doubled, so C:\Steam becomes C:\\Steam; a quote in the path would
        // go through unescaped.
        std::string escaped;
        for (const char c : path) {
            escaped += c == '\\' ? "\\\\" : std::string(1, c);
        }
        return escaped;
    }
    static std::string Library(const std::string& number, const std::string& path) {
        return "\t\"" + number + "\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(path) + "\"\n\t}\n";
    }

    // `root` has to be declared before `steam`, whose initializer calls Make and so needs the
    // temporary folder to exist.
    TempDir root;
    std::string steam = Make("Steam");
};

TEST_F(SteamFolderTest, SteamsOwnFolderComesFirstAndEachLibraryOnce) {
    const std::string second = Make("Second drive");
    const std::string card = Make("SD card");
    // Two entries repeat a folder: library 0 is the Steam folder itself, and library 3 is the card
    // again with a separator at its end. Both must be folded into the first mention, and the rest
    // keep the order of the list, card before second drive, rather than the order in which the
    // folders were made.
    WriteList("\"libraryfolders\"\n{\n" + Library("0", steam) + Library("1", card) +
              Library("2", second) + Library("3", card + kPathSeparator) + "}\n");
    EXPECT_EQ(SteamLibraries(steam), (Folders{steam, card, second}));
}

TEST_F(SteamFolderTest, AMissingOrBrokenListGivesSteamsOwnFolder) {
    EXPECT_EQ(SteamLibraries(steam), Folders{steam}) << "no list";
    const std::string full = "\"libraryfolders\"\n{\n" + Library("1", Make("Library")) + "}\n";
    // Dropping the last 3 characters removes the root's closing brace and the newlines around it,
    // while the entry for library 1 stays complete. Its folder exists too, so only the broken text
    // can be why it is left out: a damaged list counts as a whole, with no partial result.
    WriteList(full.substr(0, full.size() - 3));
    EXPECT_EQ(SteamLibraries(steam), Folders{steam}) << "cut short";
    // This folder is never created, yet the path passed in is still expected back as the only
    // entry.
    const std::string missing = JoinPath(root.Path(), "no Steam here");
    EXPECT_EQ(SteamLibraries(missing), Folders{missing}) << "no Steam";
}

}  // namespace
}  // namespace dravik::test
