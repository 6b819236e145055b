// What Save writes, and how it keeps the savegame on disk safe.
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace dravik::test {
namespace {

// `level` changes only how the world data is packed, not the data itself, so two blocks for one
// name differ in their stream but unpack to the same bytes.
WorldBlock Block(const std::string& name, int level = 6) {
    WorldBlock block;
    block.data = BuildWorldData(SampleCharacter(name));
    block.level = level;
    return block;
}

// The bytes around the section are asked for with the same arguments on each call. Two files built
// here therefore differ only through `block`, and a test can compare a saved file with a fresh
// build byte for byte.
Bytes Savegame(const WorldBlock& block) {
    return SavegameBuilder().Raw("FTSAVE").Noise(200, 11).Section(block).Noise(300, 12).Build();
}

// A failed stat is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value; the test then goes on, but has already failed.
std::uint64_t InodeOf(const std::string& path) {
    FileStamp stamp;
    EXPECT_EQ(NativeFileLayer()->StatPath(path, stamp), 0);
    return stamp.inode;
}

// A stream made at another level is replaced by the codec's level-6 one;
// the section size moves by the difference and nothing else changes.
TEST_F(SavegameTest, SaveWritesTheDefaultLevelStreamAndNothingElse) {
    auto document = Loaded(Savegame(Block("Ann", 1)));
    document->Save();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(OnDisk(), AsSaved(Savegame(Block("Ann", 6))));
}

TEST_F(SavegameTest, EverySaveRewritesTheFileAndAdjustsToTheLastStream) {
    auto document = Loaded(Savegame(Block("Ann", 9)));
    document->Save();
    // The replacement is written while the old file still exists, so the two cannot share an inode
    // number. An unchanged number after the next save would mean the file was written in place or
    // not at all.
    const std::uint64_t first = InodeOf(path);
    // The first save already moved the section size from the level-9 stream to the level-6 one.
    // This save must measure from the level-6 stream: applying the first difference again would
    // give a wrong size, which the comparison below would show.
    document->Save();
    EXPECT_NE(InodeOf(path), first);  // written again, as a new file
    EXPECT_EQ(OnDisk(), AsSaved(Savegame(Block("Ann"))));
    document->SetName("Bartholomew");
    document->Save();
    EXPECT_EQ(OnDisk(), AsSaved(Savegame(Block("Bartholomew"))));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

// The builder is used twice: its bytes after the first section are kept as `earlier`, then a
// second section is appended. `earlier` is thus an exact prefix of the loaded file, and the rename
// has to land in the last block only.
TEST_F(SavegameTest, TheEarlierWorldBlockIsNeverChanged) {
    SavegameBuilder builder;
    builder.Raw("FTSAVE").Section(Block("Ann")).Noise(30);
    const Bytes earlier = builder.Build();
    auto document = Loaded(builder.Section(Block("Bob")).Build());
    document->SetName("Robert");
    document->Save();
    const Bytes saved = OnDisk();
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + std::ptrdiff_t(earlier.size())), earlier);
    EXPECT_EQ(WorldOf(saved), BuildWorldData(SampleCharacter("Robert")));
}

TEST_F(SavegameTest, ADLargerThanTheWorldDataIsCorrectedOnSave) {
    WorldBlock block = Block("Ann");
    // The declared length is 4000 more than the data holds. The expected file comes from a block
    // that leaves this field alone, so the save must write the real length and not carry the old
    // surplus along.
    block.declaredLength = std::int32_t(block.data.size()) + 4000;
    auto document = Loaded(Savegame(block));
    document->Save();
    EXPECT_EQ(OnDisk(), AsSaved(Savegame(Block("Ann"))));
}

// A section size that leaves the old stream in the file (C = 0) makes the
// new stream longer than the image's spare tenth: the image grows.
TEST_F(SavegameTest, AStreamThatDoesNotFitGrowsTheFileImage) {
    // The probe has the same bytes up to the stream as the file under test, so its offsets hold
    // there too. They are needed first because the section size passed below is computed from
    // them.
    SavegameBuilder probe;
    probe.Noise(20).Section(Block("Ann"));
    const auto h = std::int32_t(probe.LastSavehOffset());
    const auto w = std::int32_t(probe.LastWorldOffset());
    // The section size counts from `h`. With w + 19 - h it ends exactly where the stream starts,
    // 19 bytes into the world block, which leaves a stream length of 0.
    const Bytes original =
        SavegameBuilder().Noise(20).Section(Block("Ann"), Filler(40, 3), w + 19 - h).Build();
    auto document = Loaded(original);
    document->SetName("Bo");
    document->Save();
    ASSERT_TRUE(messages.empty()) << messages[0];

    const Bytes stream = Deflated(BuildWorldData(SampleCharacter("Bo")));
    Bytes expected = original;
    // The size field sits in the four bytes before `h`. It grows by the whole new stream, since
    // the old one counted as 0 bytes.
    PutLE32At(expected, std::size_t(h) - 4, w + 19 - h + std::int32_t(stream.size()));
    // Both length fields, at 11 and 15, take the unpacked size. The second ends at 15 + 4 = 19,
    // where the stream begins.
    PutLE32At(expected, std::size_t(w) + 11,
              std::int32_t(BuildWorldData(SampleCharacter("Bo")).size()));
    PutLE32At(expected, std::size_t(w) + 15,
              std::int32_t(BuildWorldData(SampleCharacter("Bo")).size()));
    // Inserted, not replaced: the old stream was outside the section, so its bytes stay and move
    // behind the new one. The file grows although "Bo" is shorter than "Ann".
    expected.insert(expected.begin() + w + 19, stream.begin(), stream.end());
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(SavegameTest, AfterASaveTheOpenFileIsTheNewSavegame) {
    auto files = std::make_shared<FaultyFileLayer>();
    auto document = Loaded(BuildSavegame(SampleCharacter()), files);
    const FileHandle loaded = *files->OpenHandles().begin();
    document->Save();
    // One handle means the one from loading was closed; a save that forgot it would leave two.
    ASSERT_EQ(files->OpenHandles().size(), 1u);
    const FileHandle open = *files->OpenHandles().begin();
    EXPECT_NE(open, loaded);
    // One stamp is taken through the handle and one through the name. They agree only if the
    // document holds the file now found at `path`, not the one that was replaced.
    FileStamp held, named;
    ASSERT_EQ(files->StatHandle(open, held), 0);
    ASSERT_EQ(files->StatPath(path, named), 0);
    EXPECT_EQ(held, named);
    document.reset();
    EXPECT_TRUE(files->OpenHandles().empty());
}

// Windows files have no permission bits.
#ifndef _WIN32
class KeepsPermissions : public SavegameTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(KeepsPermissions, OfTheSavegame) {
    Write(BuildSavegame(SampleCharacter()));
    // The mode is set before Load, so the document meets the file with it already in place.
    ASSERT_EQ(::chmod(path.c_str(), GetParam()), 0);
    auto document = Document();
    ASSERT_EQ(document->Load(path.c_str()), 1);
    document->SetName("Bea");
    document->Save();
    ASSERT_TRUE(messages.empty());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits, which `st_mode` also carries.
    EXPECT_EQ(st.st_mode & 07777, GetParam());
    EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(SampleCharacter("Bea"))));
}

// The owner can read and write in each mode, as Load requires. 0664 would come out as 0644 if a
// new file were merely created under a umask of 022.
INSTANTIATE_TEST_SUITE_P(Modes, KeepsPermissions, ::testing::Values(0600, 0640, 0664, 0604));
#endif

// ---- Another program changed the savegame -------------------------------

struct Change {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

class StaleSavegame : public SavegameTest, public ::testing::WithParamInterface<Change> {};

// `seconds` counts back from now, so a larger value gives an older file.
void SetModified(const std::string& path, long seconds) {
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds);
    std::filesystem::last_write_time(path, when);
}

TEST_P(StaleSavegame, IsNeverOverwritten) {
#ifdef _WIN32
    // Windows keeps the name of a file another program holds open until it
    // is closed; Wine instead lets it be replaced or deleted like POSIX.
    if (std::string(GetParam().what) == "ReplacedByRename" ||
        std::string(GetParam().what) == "Deleted") {
        GTEST_SKIP() << "the name of a savegame held open stays until it is closed";
    }
#endif
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    GetParam().apply(path);
    const bool gone = !std::filesystem::exists(path);
    // Taken after the change and before the save, so it is the other program's version that must
    // survive.
    const Bytes theirs = gone ? Bytes{} : OnDisk();
    document->SetName("Mine");
    document->Save();
    ASSERT_EQ(messages.size(), 1u);
    if (gone) {
        // The wording the user reads, written out: the one test that pins it.
        const std::string reason = "cannot check whether another program changed it: ";
        EXPECT_EQ(messages[0], msg::NotSaved(path, reason + kMissingReason));
        EXPECT_TRUE(dir.Names().empty());
    } else {
        EXPECT_EQ(messages[0], msg::ChangedElsewhere(path));
        EXPECT_EQ(OnDisk(), theirs);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    }
    document->Save();  // still refused: the document compares with what it read
    EXPECT_EQ(messages.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaleSavegame,
    ::testing::Values(Change{"RewrittenInPlaceSameSize",
                             [](const std::string& path) {
                                 WriteFile(path, BuildSavegame(SampleCharacter("Bob")));
                                 // "Bob" is as long as "Ann" and the file is rewritten in place,
                                 // possibly within the same clock tick as the load. Setting the
                                 // time a minute back makes sure the stamp differs.
                                 SetModified(path, 60);
                             }},
                      Change{"ReplacedByRename",
                             [](const std::string& path) {
                                 const std::string other = path + ".new";
                                 const Bytes same = ReadFile(path);
                                 WriteFile(other, same);
                                 // With the same bytes and the same time, only the file's identity
                                 // tells the replacement from the savegame that was loaded.
                                 std::filesystem::last_write_time(
                                     other, std::filesystem::last_write_time(path));
                                 // as the game would: the savegame is open here
                                 ASSERT_EQ(NativeFileLayer()->Rename(other, path), 0);
                             }},
                      Change{"Grown",
                             [](const std::string& path) {
                                 Bytes longer = ReadFile(path);
                                 longer.push_back(0);
                                 WriteFile(path, longer);
                             }},
                      Change{"Deleted",
                             [](const std::string& path) { std::filesystem::remove(path); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The game may save while the temporary file is being written: the check
// right before the rename still catches it.
TEST_F(SavegameTest, AChangeWhileWritingIsCaughtBeforeTheRename) {
    auto files = std::make_shared<FaultyFileLayer>();
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")), files);
    const Bytes theirs = BuildSavegame(SampleCharacter("Game"));
    // Restarting here leaves the load out of the log, so positions count from the first operation
    // of the save.
    files->Restart();
    document->Save();
    const auto& log = files->Log();
    // Operations are numbered from 1, hence the + 1: a Sync at index 4 is operation 5.
    const auto sync = std::find(log.begin(), log.end(), "Sync") - log.begin() + 1;
    files->Restart();
    // At the flush the new bytes are already in the temporary file, so a check made only at the
    // start of the save would miss this write.
    files->Before(int(sync), [&] { WriteFile(path, theirs); });
    document->SetName("Mine");
    document->Save();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], msg::ChangedElsewhere(path));
    EXPECT_EQ(OnDisk(), theirs);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    // The document still holds the savegame it loaded; a second handle would be the abandoned
    // temporary's.
    EXPECT_EQ(files->OpenHandles().size(), 1u);
}

}  // namespace
}  // namespace dravik::test
