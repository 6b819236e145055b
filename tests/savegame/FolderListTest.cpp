// Lists of folders, each once: the spellings that name one folder, and a
// Steam library list of thousands, which must be read in linear time.
#include "savegame/FolderList.h"
#include "savegame/SteamLibraries.h"
#include "tests/builder/TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace dravik::test {
namespace {

using Folders = std::vector<std::string>;

class FolderListTest : public ::testing::Test {
protected:
    // Creates missing parents too, and returns the path in the spelling the list is expected to
    // give back.
    std::string Make(const std::string& name) {
        const std::string path = JoinPath(root.Path(), name);
        std::filesystem::create_directories(PathOfUtf8(path));
        return path;
    }
    // Starts from a new list at each call, so no case sees the folders of another.
    static Folders Listed(const Folders& added) {
        FolderList list;
        for (const std::string& folder : added) {
            list.Add(folder);
        }
        return list.Folders();
    }

    TempDir root;
};

TEST_F(FolderListTest, KeepsTheFirstSpellingOfEachFolderInOrder) {
    const std::string a = Make("A");
    const std::string b = Make("B");
    // Never created, so the list can know it by its text only.
    const std::string missing = JoinPath(root.Path(), "missing");
    // Goes through B, which exists, so the system can follow the path to A.
    const std::string dotted = JoinPath(b, "../A");  // reaches A
    struct Case {
        const char* what;
        Folders added;
        Folders kept;
    };
    // An existing folder is recognised by whatever path reaches it, a missing one only by its
    // spelling, apart from a separator at the end. The spelling that came first is kept as it was
    // given: after dotted, the plain path of A is dropped, and a missing folder first added with a
    // separator keeps it.
    const std::vector<Case> cases{
        {"order kept", {b, a, missing}, {b, a, missing}},
        {"empty dropped", {"", a, ""}, {a}},
        {"a separator at the end",
         {a, a + kPathSeparator, missing + kPathSeparator, missing},
         {a, missing + kPathSeparator}},
        {"another path to an existing folder", {dotted, a, b}, {dotted, b}},
        {"a missing folder only by its path",
         {missing, JoinPath(missing, "../missing")},
         {missing, JoinPath(missing, "../missing")}},
#ifdef _WIN32
        {"letter case ignored",
         {a, root.Path() + "\\a", missing, root.Path() + "\\MISSING"},
         {a, missing}},
        {"either separator", {root.Path() + "/A", a}, {root.Path() + "/A"}},
#else
        {"letter case counts", {a, root.Path() + "/a"}, {a, root.Path() + "/a"}},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Listed(c.added), c.kept) << c.what;
    }
}

#ifndef _WIN32
// Both orders are tried, because the link gets no lower rank than the folder itself: whichever
// came first stays.
TEST_F(FolderListTest, ALinkToAFolderListedIsDropped) {
    const std::string a = Make("A");
    const std::string link = JoinPath(root.Path(), "link to A");
    std::filesystem::create_directory_symlink(PathOfUtf8(a), PathOfUtf8(link));
    EXPECT_EQ(Listed({link, a}), Folders{link});
    EXPECT_EQ(Listed({a, link}), Folders{a});
}
#endif

// Ten thousand libraries, each listed twice, a few of them existing and
// listed again by another path. Comparing each with every earlier one took
// minutes here; the test's time-out (CMakeLists.txt) catches that.
TEST_F(FolderListTest, TenThousandSteamLibrariesAreEachListedOnce) {
    constexpr int kLibraries = 10000;
    // Creating steamapps creates the Steam folder above it as well, which is the first one
    // expected.
    const std::string steam = Make("Steam/steamapps");
    std::string text = "\"libraryfolders\"\n{\n";
    // The Steam folder itself leads the result though the list below never names it.
    Folders expected{JoinPath(root.Path(), "Steam")};
    int key = 0;
    const auto list = [&](const std::string& path) {
        std::string escaped;
        for (const char c : path) {
            // Backslashes are doubled because a quoted string in the list treats a single one as
            // an escape. Without this, Windows paths would not be read back as they were.
            escaped += c == '\\' ? "\\\\" : std::string(1, c);
        }
        text +=
            "\t\"" + std::to_string(key++) + "\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n";
    };
    for (int i = 0; i < kLibraries; ++i) {
        const std::string name = "library " + std::to_string(i);
        const std::string library =
            i % 1000 == 0 ? Make(name) : JoinPath(root.Path(), name);  // a few exist
        // Expected once, though it is listed twice below, and three times if it exists. The file
        // holds 20010 entries in all.
        expected.push_back(library);
        list(library);
        list(library + kPathSeparator);
        // Only for those that exist: a missing folder reached by another path would count as a new
        // one and spoil the expected list.
        if (i % 1000 == 0) {
            list(JoinPath(root.Path(), "Steam/../" + name));
        }
    }
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before it is read.
    std::ofstream(PathOfUtf8(JoinPath(steam, "libraryfolders.vdf")), std::ios::binary)
        << text + "}\n";
    // Compares the order as well as the contents: Steam first, then the libraries as listed.
    EXPECT_EQ(SteamLibraries(expected.front()), expected);
}

}  // namespace
}  // namespace dravik::test
