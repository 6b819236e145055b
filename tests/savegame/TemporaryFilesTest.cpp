// The temporary files that interrupted saves leave behind, and the lock that
// keeps two saves of one savegame apart.
#include "tests/savegame/SavegameTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dravik::test {
namespace {

using Layer = std::shared_ptr<IFileLayer> (*)();

std::string NameIn(const std::string& path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

// Names like ours that the layer never makes, so never removes.
const std::vector<std::string> kNotOurs = {
    ".dravik-notes.txt",   "x.dravik-1-2-3.tmp", "dravik-1-2-3.tmp",   ".dravik-1-2-3.tmp.bak",
    ".dravik-1-2-3.TMP",   ".dravik-1-2-3A.tmp", ".dravik-1-2-3g.tmp", ".dravik-1-2.tmp",
    ".dravik-1-2-3-4.tmp", ".dravik--2-3.tmp",   ".dravik-1-2-.tmp",   ".dravik-x-2-3.tmp",
    ".dravik-1-2-3.old",   ".dravik-.tmp",
};

class StaleTemporaries : public SavegameTest, public ::testing::WithParamInterface<Layer> {};
using TemporariesInAFolder = SavegameTest;
using SaveLock = SavegameTest;

// A save stopped after its temporary got a name and before the rename: the
// file stays while its handle is open and goes once the handle is closed.
TEST_P(StaleTemporaries, ATemporaryStaysWhileOpenAndGoesOnceClosed) {
    Write(BuildSavegame(SampleCharacter("Ann")));
    const auto files = GetParam()();
    FileHandle handle = kNoFile;
    std::string temporary;
    ASSERT_EQ(files->CreateTemporary(dir.Path(), path, handle, temporary), 0);
    ASSERT_EQ(files->NameTemporary(handle, dir.Path(), temporary), 0);
    const std::vector<std::string> both = dir.Names();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(std::find(both.begin(), both.end(), NameIn(temporary)), both.end());

    files->RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(dir.Names(), both);
    ASSERT_EQ(files->Close(handle), 0);
    files->RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

INSTANTIATE_TEST_SUITE_P(Layers, StaleTemporaries,
                         ::testing::Values(&NativeFileLayer, &NamedTemporariesFileLayer),
                         [](const auto& info) {
                             return info.index == 0 ? "Native" : "NamedTemporaries";
                         });

// Only a temporary of ours that nothing holds goes: not a live one, not the
// savegame, not a file whose name is merely like ours.
TEST_F(TemporariesInAFolder, OnlyTheLeftTemporariesOfThisLayerAreRemoved) {
    Write(BuildSavegame(SampleCharacter("Ann")));
    WriteFile(dir.File(".dravik-4242-7-1a2b3c.tmp"), Bytes(3000, 7));
    for (const std::string& name : kNotOurs) {
        WriteFile(dir.File(name), Bytes(10, 1));
    }
    const auto files = NamedTemporariesFileLayer();
    FileHandle handle = kNoFile;
    std::string live;
    ASSERT_EQ(files->CreateTemporary(dir.Path(), path, handle, live), 0);
    OpenFile open;
    open.Reset(files, handle);

    std::vector<std::string> expected = kNotOurs;
    expected.push_back("slot1.sav");
    expected.push_back(NameIn(live));
    std::sort(expected.begin(), expected.end());
    files->RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(dir.Names(), expected);
}

// One save of a savegame at a time: a second handle cannot take the lock
// while the first holds it, yet reads the file; once the first is closed,
// it can.
TEST_F(SaveLock, ASecondHandleTakesTheLockOnlyOnceTheFirstIsClosed) {
    const Bytes bytes = BuildSavegame(SampleCharacter("Ann"));
    Write(bytes);
    const auto files = NativeFileLayer();
    FileHandle first = kNoFile;
    FileHandle second = kNoFile;
    ASSERT_EQ(files->OpenExisting(path, first), 0);
    ASSERT_EQ(files->OpenExisting(path, second), 0);
    OpenFile closesSecond;
    closesSecond.Reset(files, second);

    ASSERT_EQ(files->TryLock(first), 0);
    const int held = files->TryLock(second);
    EXPECT_NE(held, 0);
    EXPECT_TRUE(files->IsLockHeld(held)) << files->Describe(held);
    Bytes read(bytes.size());
    std::size_t done = 0;
    EXPECT_EQ(files->ReadAt(second, 0, read.data(), read.size(), done), 0);
    EXPECT_EQ(done, bytes.size());
    EXPECT_EQ(read, bytes);

    ASSERT_EQ(files->Close(first), 0);
    EXPECT_EQ(files->TryLock(second), 0);
}

}  // namespace
}  // namespace dravik::test
