// Read-only savegames on Windows: the attribute a player sets to keep a
// savegame as it is. Load refuses it as a file it may not write, as on
// POSIX; a savegame made read-only while open is saved and stays read-only.
// No save leaves the old savegame beside the new one (under Wine every save
// steps aside, the document holding the savegame open).
#include "savegame/Messages.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <windows.h>

namespace dravik::test {
namespace {

class ReadOnlySavegame : public SavegameTest {
protected:
    // A read-only file would outlast the folder's removal.
    ~ReadOnlySavegame() override {
        for (const std::string& name : dir.Names()) {
            SetFileAttributesW(Utf8Path(dir.File(name)).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }

    void MakeReadOnly() const {
        ASSERT_TRUE(SetFileAttributesW(Utf8Path(path).c_str(), FILE_ATTRIBUTE_READONLY));
    }
    bool IsReadOnly() const {
        const DWORD attributes = GetFileAttributesW(Utf8Path(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    }
};

TEST_F(ReadOnlySavegame, LoadRefusesItAsAFileItMayNotWriteAndReadingStillWorks) {
    Write(Before());
    MakeReadOnly();
    auto document = Document();
    EXPECT_EQ(document->Load(path.c_str()), 0);
    EXPECT_EQ(messages, std::vector<std::string>{msg::CannotOpenForWriting(
                            path, NativeFileLayer()->Describe(ERROR_ACCESS_DENIED))});
    ASSERT_EQ(document->LoadForReading(path.c_str()), 1);
    EXPECT_STREQ(document->GetName(), "Ann");
    EXPECT_EQ(OnDisk(), Before());
    EXPECT_TRUE(IsReadOnly());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

// A temporary takes the savegame's attribute yet is written through its
// handle; left by a save that stopped, the next save's sweep removes it.
TEST_F(ReadOnlySavegame, ATemporaryIsWrittenKeepsTheAttributeAndIsSweptOnceLeft) {
    Write(Before());
    MakeReadOnly();
    const auto files = NativeFileLayer();
    FileHandle handle = kNoFile;
    std::string temporary;
    ASSERT_EQ(files->CreateTemporary(dir.Path(), path, handle, temporary), 0);
    std::size_t done = 0;
    EXPECT_EQ(files->WriteAt(handle, 0, "new", 3, done), 0);
    EXPECT_EQ(done, 3u);
    EXPECT_NE(GetFileAttributesW(Utf8Path(temporary).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    ASSERT_EQ(files->Close(handle), 0);
    files->RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

// Each save alone in the folder afterwards, whether or not the savegame was
// made read-only after it was opened (then the old one stepped aside read-only).
class RepeatedSaves : public ReadOnlySavegame, public ::testing::WithParamInterface<bool> {};

TEST_P(RepeatedSaves, LeaveNoOldSavegameBehind) {
    const bool readOnly = GetParam();
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    if (readOnly) {
        MakeReadOnly();
    }
    for (const char* name : {"Bea", "Cid", "Dot"}) {
        document->SetName(name);
        const SaveResult result = document->Save();
        EXPECT_EQ(result.outcome, SaveOutcome::Saved) << name << ": " << result.message;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"}) << name;
        EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(SampleCharacter(name)))) << name;
        EXPECT_EQ(IsReadOnly(), readOnly) << name;
    }
    EXPECT_TRUE(messages.empty());
    document.reset();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

INSTANTIATE_TEST_SUITE_P(Attributes, RepeatedSaves, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "MadeReadOnlyWhileOpen" : "Writable");
                         });

}  // namespace
}  // namespace dravik::test
