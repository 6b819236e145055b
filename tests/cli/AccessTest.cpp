// Where savegames lie: read-only files and folders, and names that are not
// UTF-8.
// On Windows a savegame is read-only by its attribute; Windows has neither
// POSIX permission bits nor names that are not Unicode.
#include "tests/cli/CliFixture.h"

#ifdef _WIN32
#include <iterator>
#include <windows.h>

namespace dravik::test {
namespace {

TEST_F(CliTest, ASavegameMarkedReadOnlyIsShownAndSetSaysItNeedsWriteAccess) {
    const std::string path = WriteSavegame(SampleCharacter("Ann"));
    const Bytes before = ReadFile(path);
    const std::wstring name = Utf8Path(path).wstring();
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));

    const CliResult shown = RunCli({"show", path});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Name:     Ann"), std::string::npos) << shown.out;
    EXPECT_EQ(RunCli({"show", path, "--json"}).status, 0);

    const CliResult set = RunCli({"set", path, "stats.luck=3"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("for writing"), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("write access"), std::string::npos) << set.err;
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_NE(GetFileAttributesW(name.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "still read-only";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary or old savegame beside it
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the folder's removal
}

}  // namespace
}  // namespace dravik::test
#else
#include <sys/stat.h>

#include <iterator>

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

TEST_F(CliTest, ShowAndFindNeedOnlyReadAccessAndSetSaysItNeedsWriteAccess) {
    const fs::path folder = Folder() / "save";
    fs::create_directory(folder);
    const std::string path = WriteSavegame(SampleCharacter("Ann"), "save/game.sav");
    const Bytes before = ReadFile(path);
    fs::permissions(Folder(), fs::perms(0755));
    fs::permissions(path, fs::perms(0444));
    fs::permissions(folder, fs::perms(0555));

    const CliResult shown = RunCliUnprivileged({"show", path});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Name:     Ann"), std::string::npos) << shown.out;
    EXPECT_EQ(RunCliUnprivileged({"show", path, "--json"}).status, 0);
    const CliResult found = RunCliUnprivileged({"find", folder.string()});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, folder.string() + "/\ngame.sav\n");

    const CliResult set = RunCliUnprivileged({"set", path, "stats.luck=3"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("for writing"), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("write access"), std::string::npos) << set.err;
    EXPECT_EQ(ReadFile(path), before);
    fs::permissions(folder, fs::perms(0755));
}

// A folder the player may write but not read (a drop box): the save is
// made, only the folder cannot be flushed. That is a warning, not a failure.
TEST_F(CliTest, ASaveWithAWarningExitsZeroAndPrintsTheWarning) {
    const fs::path folder = Folder() / "dropbox";
    fs::create_directory(folder);
    const std::string path = WriteSavegame(SampleCharacter("Ann"), "dropbox/game.sav");
    fs::permissions(Folder(), fs::perms(0755));
    fs::permissions(path, fs::perms(0666));
    fs::permissions(folder, fs::perms(0333));

    const CliResult set = RunCliUnprivileged({"set", path, "stats.luck=3"});
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_NE(set.err.find("was saved, but its folder could not be flushed"), std::string::npos)
        << set.err;
    EXPECT_EQ(ShowJson(path)["stats"]["luck"], 3);
}

// A file size limit (ulimit -f) below the new savegame's size stops the
// save at a write: the old savegame stays, byte for byte, and the program
// says so and exits 1 rather than being killed halfway by SIGXFSZ. In a
// folder the player may not write, the savegame is written over in place
// and the old bytes go back; elsewhere the new one never reaches it.
TEST_F(CliTest, AFileSizeLimitIsAnOrdinaryWriteErrorOnBothWaysOfSaving) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "beside it");
        const fs::path folder = Folder() / (inPlace ? "locked" : "open");
        fs::create_directory(folder);
        const std::string path =
            WriteSavegame(SampleCharacter("Ann"), folder.filename().string() + "/game.sav");
        const Bytes before = ReadFile(path);
        fs::permissions(Folder(), fs::perms(0755));
        fs::permissions(path, fs::perms(0666));
        fs::permissions(folder, fs::perms(inPlace ? 0555 : 0777));

        const CliResult set =
            RunCliUnprivileged({"set", path, "name=Bartholomew"}, before.size() / 2);
        fs::permissions(folder, fs::perms(0755));
        EXPECT_EQ(set.status, 1) << set.err;
        EXPECT_NE(set.err.find("File too large"), std::string::npos) << set.err;
        EXPECT_NE(set.err.find("The file on disk is unchanged."), std::string::npos) << set.err;
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// The name travels as the bytes on disk; -0 ends each with a NUL byte, so
// even a newline in a name is read back whole.
TEST_F(CliTest, AnyFileNameIsFoundListedWithNulBytesAndOpened) {
    const std::string latin1 = "caf\xe9.sav";
    const std::string newline = "new\nline.sav";
    fs::create_directory(Folder() / "save");
    WriteSavegame(SampleCharacter("Ann"), "save/" + latin1);
    WriteSavegame(SampleCharacter("Bob"), "save/" + newline);
    const std::string game = Folder().string();

    const CliResult found = RunCli({"find", "-0", game});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, game + "/save/" + '\0' + latin1 + '\0' + newline + '\0');
    EXPECT_EQ(RunCli({"find", game, "--null"}).out, found.out);

    const CliResult shown = RunCli({"show", game + "/save/" + latin1});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Name:     Ann"), std::string::npos);
    const CliResult set = RunCli({"set", game + "/save/" + latin1, "stats.luck=3"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(ShowJson(game + "/save/" + latin1)["stats"]["luck"], 3);
}

}  // namespace
}  // namespace dravik::test
#endif
