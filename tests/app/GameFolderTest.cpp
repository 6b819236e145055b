// Where the picker starts and where it finds savegames, on temporary
// folders.

#include "app/GameFolder.h"
#include "tests/builder/Environment.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

// Checks the default game path and the savegame search against folder trees built in a temporary
// directory. The fixture creates folders and empty files below its root, and the tests add to the
// tree between lookups to see which place wins. The printer above the tests lets GoogleTest show a
// QString as text in failure messages; it stands outside the unnamed namespace so that it is found
// through QString's own namespace.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using dravik::app::DefaultGamePath;
using Names = std::vector<std::string>;
using dravik::app::FindSavegameFolder;

class GameFolderTest : public ::testing::Test {
protected:
    // Missing parent folders are created too, and a folder that already exists is no error.
    QString Make(const QString& relative) {
        const QString path = root.path() + "/" + relative;
        QDir().mkpath(path);
        return path;
    }
    // Opening a file does not create its folder, so Make must come first. A failed assertion here
    // marks the test as failed but returns only from this helper.
    void Touch(const QString& relative) {
        QFile file(root.path() + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir root;
};

TEST_F(GameFolderTest, DefaultFolderIsTheFirstInstallFoundElseTheWinePrefixs) {
    const std::string home = root.path().toStdString();
    // The paths expected below lie under the temporary home, so HOME points there and WINEPREFIX
    // gets no value before the first lookup.
    const dravik::test::EnvironmentVariable homeVariable("HOME", home);
    const dravik::test::EnvironmentVariable prefixVariable("WINEPREFIX", std::nullopt);
    const std::string wine = home + "/.wine/drive_c/Program Files/Fallout Tactics";
    EXPECT_EQ(DefaultGamePath(), wine) << "the Wine prefix's path when none exists";

    Make(".wine/drive_c/GOG Games/Fallout Tactics");
    EXPECT_EQ(DefaultGamePath(), home + "/.wine/drive_c/GOG Games/Fallout Tactics");
    // A second Steam library, listed by Steam.
    Make(".local/share/Steam/steamapps");
    QFile list(root.path() + "/.local/share/Steam/steamapps/libraryfolders.vdf");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(("\"libraryfolders\" { \"1\" { \"path\" \"" + home + "/Library\" } }").c_str());
    // Closing flushes the buffered text to disk; the lookup below reads the file while this object
    // is still in scope.
    list.close();
    Make("Library/steamapps/common/Fallout Tactics");
    // The GOG folder made earlier still exists, so this also shows that the Steam library comes
    // before it.
    EXPECT_EQ(DefaultGamePath(), home + "/Library/steamapps/common/Fallout Tactics");
}

TEST_F(GameFolderTest, FirstPlaceWithASavegameWinsInSearchOrder) {
    const struct {
        const char* folder;
        const char* suffix;
    } places[] = {
        {"core/user/save", "/core/user/save/"},
        {"user/save", "/user/save/"},
        {"save", "/save/"},
        {"", "/"},
    };
    // Fill the places from the last to the first; each new one takes over.
    for (int i = 3; i >= 0; --i) {
        SCOPED_TRACE(places[i].folder);
        Make(places[i].folder);
        // For the last place the folder is empty and the path gets a double slash, which still
        // means the root itself. So i = 3 puts slot3.sav in the root, and i = 2 then puts
        // slot2.sav in save, which must win alone.
        Touch(QString(places[i].folder) + "/slot" + QString::number(i) + ".sav");
        const auto found = FindSavegameFolder(root.path().toStdString());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->suffix, places[i].suffix);
        EXPECT_EQ(found->names, Names{"slot" + std::to_string(i) + ".sav"});
    }
}

TEST_F(GameFolderTest, FolderNamesAndPatternIgnoreLetterCase) {
    Make("Core/USER/Save");
    Make("SAVE");
    Touch("Core/USER/Save/Quick.SAV");
    Touch("Core/USER/Save/notes.txt");
    Touch("Core/USER/Save/old.sav.bak");
    Touch("SAVE/other.sav");
    // A folder whose name fits the pattern must not be listed as a savegame.
    Make("Core/USER/Save/folder.sav");
    const auto found = FindSavegameFolder(root.path().toStdString());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->suffix, "/Core/USER/Save/") << "the folders as they are on disk";
    EXPECT_EQ(found->names, Names{"Quick.SAV"});
}

TEST_F(GameFolderTest, SearchOrderIsByNameIgnoringCase) {
    Make("save");
    // Comparing bytes would put B and C before a, so the expected order holds only when case is
    // ignored.
    for (const char* name : {"d.sav", "B.sav", "a.sav", "C.sav"}) {
        Touch(QString("save/") + name);
    }
    const auto found = FindSavegameFolder(root.path().toStdString());
    ASSERT_TRUE(found.has_value());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(found->names, (Names{"a.sav", "B.sav", "C.sav", "d.sav"}));
}

TEST_F(GameFolderTest, NoSavegameAnywhereFindsNothing) {
    Make("core/user/save");
    // The first place in the search order exists here but holds no savegame, so the folder alone
    // must not count as found.
    Touch("core/user/save/readme.txt");
    EXPECT_FALSE(FindSavegameFolder(root.path().toStdString()).has_value());
    EXPECT_FALSE(FindSavegameFolder(root.path().toStdString() + "/missing").has_value());
}

}  // namespace
