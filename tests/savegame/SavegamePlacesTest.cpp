// Savegames where players keep them: behind symbolic links, in folders the
// user may not write, owned by another account, under a file size limit, and
// read-only ones that are only looked at.
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct stat Stat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// The child's verdict on one save: 0 saved without a word, 1 not saved with
// the file unchanged, 2 anything else.
int SaveVerdict(CCharacterSave& document) {
    const SaveResult result = document.Save();
    if (!result.message.empty()) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
    }
    switch (result.outcome) {
        case SaveOutcome::Saved:
            return 0;
        case SaveOutcome::NotSaved:
            return 1;
        default:
            return 2;
    }
}

// The child's verdict on loading `savegame`, renaming its character to
// Bartholomew and saving; 4 when it does not load.
int RenameAndSave(CCharacterSave& document, const std::string& savegame) {
    if (!document.Load(savegame.c_str())) {
        return 4;
    }
    document.SetName("Bartholomew");
    return SaveVerdict(document);
}

// The names in `folder`, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// ---- Symbolic links --------------------------------------------------------

class LinkedSavegame : public SavegameTest {
protected:
    TempDir elsewhere;  // the disk the link points to
    const std::string target = elsewhere.File("real.sav");
};

TEST_F(LinkedSavegame, ThroughAChainOfLinksTheTargetIsSavedAndTheLinksStay) {
    WriteFile(target, Before());
    const std::string middle = dir.File("middle.sav");
    fs::create_symlink(target, middle);
    fs::create_symlink("middle.sav", path);  // relative, as players make them
    auto document = Document();
    ASSERT_EQ(document->Load(path.c_str()), 1);
    document->SetName("Bartholomew");
    document->Save();
    ASSERT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(ReadFile(target), After());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(middle));
    EXPECT_EQ(fs::read_symlink(path), "middle.sav");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"middle.sav", "slot1.sav"}));
    EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"real.sav"});

    document->SetName("Carl");  // and again, through the same links
    document->Save();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ReadFile(target), AsSaved(BuildSavegame(SampleCharacter("Carl"))));
}

TEST_F(LinkedSavegame, ALinkTurnedToAnotherFileIsAChangeElsewhere) {
    WriteFile(target, Before());
    const std::string other = elsewhere.File("other.sav");
    WriteFile(other, Before());
    fs::create_symlink(target, path);
    auto document = Document();
    ASSERT_EQ(document->Load(path.c_str()), 1);
    fs::remove(path);
    fs::create_symlink(other, path);
    document->SetName("Mine");
    document->Save();
    EXPECT_EQ(messages, std::vector<std::string>{msg::ChangedElsewhere(path)});
    EXPECT_EQ(ReadFile(target), Before());
    EXPECT_EQ(ReadFile(other), Before());
}

TEST_F(LinkedSavegame, ALinkToNothingCannotBeOpened) {
    fs::create_symlink(elsewhere.File("gone.sav"), path);
    auto document = Document();
    EXPECT_EQ(document->Load(path.c_str()), 0);
    EXPECT_EQ(messages,
              std::vector<std::string>{msg::CannotOpen(path, "No such file or directory")});
}

// ---- Owner and group --------------------------------------------------------

TEST_F(SavegameTest, TheSavegameKeepsItsOwnerGroupAndPermissions) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another account needs root";
    }
    Write(Before());
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    auto document = Document();
    ASSERT_EQ(document->Load(path.c_str()), 1);
    document->SetName("Bartholomew");
    document->Save();
    ASSERT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(OnDisk(), After());
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, gid_t(kNobody));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// ---- A folder the user may not write ----------------------------------------

// With real permissions: a savegame the user may write in a folder the user
// may not. Root may write anywhere, so as root the save runs as nobody.
class LockedFolder : public SavegameTest {
protected:
    LockedFolder() : folder(dir.File("save")), savegame(folder + "/slot1.sav") {
        fs::create_directory(folder);
        WriteFile(savegame, Before());
        ::chmod(dir.Path().c_str(), 0755);
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(savegame.c_str(), kNobody, kNobody), 0);
        }
        ::chmod(folder.c_str(), 0555);
    }
    ~LockedFolder() override { ::chmod(folder.c_str(), 0755); }

    // Runs `body` as a user who may write the savegame but not its folder.
    int AsThePlayer(const std::function<int()>& body) {
        return InChild([&] {
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
                return 3;
            }
            return body();
        });
    }

    const std::string folder;
    const std::string savegame;
};

TEST_F(LockedFolder, TheSavegameIsWrittenInPlace) {
    const int verdict = AsThePlayer([&] { return RenameAndSave(*Document(), savegame); });
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(ReadFile(savegame), After());
    EXPECT_EQ(fs::exists(folder + "/slot1.sav") ? 1 : 0, 1);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"slot1.sav"});
}

// A file size limit stops the in-place write halfway: the old bytes go back
// and the file ends byte for byte as it was.
TEST_F(LockedFolder, AFileSizeLimitHalfwayLeavesTheSavegameAsItWas) {
    const Bytes longer = BuildSavegame(SampleCharacter("Bartholomew Third"));
    ASSERT_GT(longer.size(), Before().size());
    const int verdict = AsThePlayer([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        auto files = std::make_shared<FaultyFileLayer>();
        auto document = Document(files);
        if (!document->Load(savegame.c_str())) {
            return 4;
        }
        document->SetName("Bartholomew Third");
        const rlimit limit{rlim_t(longer.size() / 2), rlim_t(longer.size() / 2)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 5;
        }
        files->DenyTemporaries();  // the same path with or without root
        return SaveVerdict(*document);
    });
    EXPECT_EQ(verdict, 1);
    EXPECT_EQ(ReadFile(savegame), Before());
}

// A shared folder with the sticky bit (mode 1777): the player may write
// another account's savegame but not put a new file in its place, so it is
// written in place, and stays the other account's.
TEST_F(SavegameTest, InAStickyFolderAnotherAccountsSavegameIsWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "playing two accounts needs root";
    }
    const std::string folder = dir.File("shared");
    const std::string savegame = folder + "/slot1.sav";
    fs::create_directory(folder);
    WriteFile(savegame, Before());
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(savegame.c_str(), 0666);
    ::chmod(folder.c_str(), 01777);
    const int verdict = InChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            return 3;
        }
        return RenameAndSave(*Document(), savegame);
    });
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(ReadFile(savegame), After());
    EXPECT_EQ(Stat(savegame).st_uid, 0u);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"slot1.sav"});
}

// ---- Reading needs only read access ------------------------------------------

TEST_F(SavegameTest, LoadForReadingNeedsOnlyReadAccessAndNeverSaves) {
    Write(Before());
    auto files = std::make_shared<FaultyFileLayer>();
    auto document = Document(files);
    ASSERT_EQ(document->LoadForReading(path.c_str()), 1);
    EXPECT_EQ(files->Log().front(), "OpenForReading");
    EXPECT_STREQ(document->GetName(), "Ann");
    document->SetName("Bartholomew");
    document->Save();
    EXPECT_EQ(messages, std::vector<std::string>{msg::ReadOnlyDocument(path)});
    EXPECT_EQ(OnDisk(), Before());
}

TEST_F(SavegameTest, ASavegameThatCannotBeWrittenSaysLoadNeedsWriteAccess) {
    Write(Before());
    ::chmod(path.c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0755);
    const int verdict = InChild([&] {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            return 3;
        }
        auto document = Document();
        if (document->Load(path.c_str()) != 0) {
            return 4;
        }
        const bool said = messages == std::vector<std::string>{
                                          msg::CannotOpenForWriting(path, "Permission denied")};
        return said && document->LoadForReading(path.c_str()) == 1 ? 0 : 5;
    });
    EXPECT_EQ(verdict, 0);
}

}  // namespace
}  // namespace dravik::test
