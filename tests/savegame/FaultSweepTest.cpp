// Every file operation of one save fails in turn, once and for good: the
// savegame on disk is never lost, and the document stays in step with it.
#include "savegame/FilePaths.h"
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace dravik::test {
namespace {

using Fault = FaultyFileLayer::Fault;

class SaveFaults : public FaultedSaveTest {
protected:
    SaveFaults() {
        original = BuildSavegame(SampleCharacter("Ann"));
        newName = "Bobby";
    }
    // Temporary files without a name until just before the rename, as the
    // native layer makes them here; else named from the start.
    void SetUnnamed(bool unnamedTemporaries) {
        unnamed = unnamedTemporaries;
        inner = unnamed ? NativeFileLayer() : NamedTemporariesFileLayer();
    }

    bool unnamed = true;
    const Bytes renamed = AsSaved(BuildSavegame(SampleCharacter("Bobby")));
};

// Runs on the native layer as it is here (temporary files without a name
// until just before the rename) and as it is where every temporary file is
// named from the start.
class FaultSweep : public SaveFaults, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { SetUnnamed(GetParam()); }
};

TEST_P(FaultSweep, EveryOperationFailingOnceAndForGood) {
    std::unique_ptr<CCharacterSave> document;
    const std::vector<std::string> operations = SaveWith([](FaultyFileLayer&) {}, document)->Log();
    ASSERT_EQ(OnDisk(), renamed);
    // The rename that puts the new savegame in place: the last. Where the
    // system refuses to replace a file held open (Windows before 10, Wine)
    // the first is refused, the old savegame steps aside, the new one moves
    // in, and the old one's name goes right after.
    const auto rename =
        std::find(operations.rbegin(), operations.rend(), "Rename").base() - operations.begin() - 1;
    ASSERT_GE(rename, 0);
    const bool stepsAside = std::count(operations.begin(), operations.end(), "Rename") > 1;
    const auto removeOld = stepsAside ? rename + 1 : -1;
    // Files beside the savegame as the save names them.
    std::string target;
    ASSERT_EQ(NativeFileLayer()->ResolveLinks(path, target), 0);
    const auto beside = [&](const std::string& name) {
        return InDirectory(DirectoryOf(target), name);
    };
    const auto nameEndingIn = [&](const char* end) {
        for (const std::string& name : dir.Names()) {
            if (name.ends_with(end)) {
                return name;
            }
        }
        return std::string();
    };
    // From this operation on the temporary file has a name, which a failure
    // that also stops every later operation cannot remove.
    const auto named = std::find(operations.begin(), operations.end(),
                                 unnamed ? "NameTemporary" : "CreateTemporary") -
                       operations.begin();
    const auto syncDirectory =
        std::find(operations.begin(), operations.end(), "SyncDirectory") - operations.begin();
    const int n = int(operations.size());
    std::string sequence;
    for (const std::string& operation : operations) {
        sequence += (sequence.empty() ? "" : " ") + operation;
    }
    RecordProperty("operations", sequence);

    int checked = 0;
    for (const bool forGood : {false, true}) {
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(operations[k - 1] + " (operation " + std::to_string(k) + ")" +
                         (forGood ? " and every later one" : " once"));
            auto files = SaveWith(
                [&](FaultyFileLayer& layer) { forGood ? layer.FailFrom(k) : layer.FailOnce(k); },
                document);
            const std::string& failed = operations[k - 1];
            ASSERT_EQ(files->Log().at(k - 1), failed);
            // Closing a handle and clearing away old temporary files are
            // not the save: their failure alone changes nothing.
            const bool harmless =
                failed == "Close" || (!forGood && failed == "RemoveStaleTemporaries");

            if (stepsAside && forGood && k - 1 == rename) {
                // Neither savegame moves any more: the old one stays aside,
                // whole, and the message says where.
                EXPECT_EQ(result.outcome, SaveOutcome::MovedAside);
                const std::string old = nameEndingIn(".old");
                ASSERT_FALSE(old.empty());
                EXPECT_EQ(ReadFile(dir.File(old)), original);
                EXPECT_NE(result.message.find("it is now \"" + beside(old) + "\""),
                          std::string::npos)
                    << result.message;
                std::filesystem::remove(dir.File(nameEndingIn(".tmp")));
                std::filesystem::rename(dir.File(old), path);
            } else if (k - 1 <= rename && !harmless) {
                // Before the new savegame is in place: nothing has changed.
                EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
                EXPECT_EQ(OnDisk(), original);
                EXPECT_NE(result.message.find("was not saved"), std::string::npos)
                    << result.message;
                std::vector<std::string> expected{"slot1.sav"};
                if (forGood && k - 1 > named) {
                    // Nothing can be removed once every operation fails: the
                    // message names the temporary file that stays.
                    const std::vector<std::string> names = dir.Names();
                    ASSERT_EQ(names.size(), 2u);
                    const std::string& left = names[0] == "slot1.sav" ? names[1] : names[0];
                    EXPECT_NE(result.message.find("\"" + beside(left) + "\" could not be removed"),
                              std::string::npos)
                        << result.message;
                    std::filesystem::remove(dir.File(left));
                }
                EXPECT_EQ(dir.Names(), expected);
            } else {
                // After the rename nothing can be undone: the new savegame is
                // in place; a folder that cannot be flushed, or an old
                // savegame that stays beside it, is reported.
                EXPECT_EQ(OnDisk(), renamed);
                const bool unflushed = failed == "SyncDirectory" ||
                                       (forGood && k - 1 <= syncDirectory && k - 1 > rename);
                const std::string old = k - 1 == removeOld ? nameEndingIn(".old") : "";
                if (!old.empty()) {
                    EXPECT_EQ(ReadFile(dir.File(old)), original);
                    EXPECT_EQ(result.outcome, SaveOutcome::SavedWithWarning);
                    EXPECT_EQ(result.message,
                              (unflushed ? msg::SavedNotFlushed(path, kIoErrorReason)
                                         : msg::Saved(path)) +
                                  msg::OldLeftBehind(beside(old), kIoErrorReason));
                    std::filesystem::remove(dir.File(old));
                } else if (unflushed) {
                    EXPECT_EQ(result.outcome, SaveOutcome::SavedWithWarning);
                    EXPECT_EQ(result.message, msg::SavedNotFlushed(path, kIoErrorReason));
                } else {
                    EXPECT_EQ(result.outcome, SaveOutcome::Saved);
                    EXPECT_EQ(result.message, "");
                }
                EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
            }
            ExpectDocumentInStep(*document, *files);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2 * n);
    RecordProperty("checked", std::to_string(checked) + " of " + std::to_string(2 * n));
    EXPECT_GE(n, 10);
}

#ifdef _WIN32
// Windows has no unnamed files: its native layer is the named one.
#define DRAVIK_LAYER_KINDS ::testing::Values(false)
#else
#define DRAVIK_LAYER_KINDS ::testing::Values(true, false)
#endif
INSTANTIATE_TEST_SUITE_P(Layers, FaultSweep, DRAVIK_LAYER_KINDS, [](const auto& info) {
    return std::string(info.param ? "UnnamedTemporary" : "NamedTemporary");
});

// An exception out of the file layer on its way through Save (memory
// running out, say) removes the named temporary file and puts the file
// image back: the next save writes exactly the document's state.
TEST_F(SaveFaults, AnExceptionOnTheWayLeavesNoTemporaryAndTheDocumentInStep) {
    SetUnnamed(false);
    std::unique_ptr<CCharacterSave> document;
    const std::vector<std::string> operations = SaveWith([](FaultyFileLayer&) {}, document)->Log();
    const int write =
        int(std::find(operations.begin(), operations.end(), "WriteAt") - operations.begin()) + 1;

    auto files = std::make_shared<FaultyFileLayer>(NamedTemporariesFileLayer());
    document = Loaded(original, files);
    document->SetName("Bobby");
    files->Restart();
    files->Before(write, [] { throw std::bad_alloc(); });
    EXPECT_THROW(document->Save(), std::bad_alloc);
    EXPECT_EQ(OnDisk(), original);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    ExpectDocumentInStep(*document, *files);
}

// Faults of the temporary file's bytes: a write that stops short or finds
// the disk full, a read back that differs or ends early.
struct WriteFault {
    const char* operation;
    Fault fault;
    std::function<std::string(std::size_t size)> reason;
};

class WriteFaults : public SaveFaults, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(WriteFaults, LeaveTheSavegameAsItWas) {
    std::unique_ptr<CCharacterSave> document;
    const std::vector<std::string> operations = SaveWith([](FaultyFileLayer&) {}, document)->Log();
    const int at = int(std::find(operations.begin(), operations.end(), GetParam().operation) -
                       operations.begin()) +
                   1;
    auto files =
        SaveWith([&](FaultyFileLayer& layer) { layer.FailOnce(at, GetParam().fault); }, document);
    EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
    EXPECT_EQ(result.message, msg::NotSaved(path, GetParam().reason(renamed.size())));
    EXPECT_EQ(OnDisk(), original);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    ExpectDocumentInStep(*document, *files);
}

std::string Fixed(const std::string& reason) {
    return reason;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaults,
    ::testing::Values(
        // The rest of a short write finds the disk full: the reason is told.
        WriteFault{"WriteAt", Fault::ShortWrite,
                   [](std::size_t) {
                       return Fixed("cannot write the temporary file: " + kDiskFullReason);
                   }},
        WriteFault{"WriteAt", Fault::DiskFull,
                   [](std::size_t) {
                       return Fixed("cannot write the temporary file: " + kDiskFullReason);
                   }},
        WriteFault{"ReadAt", Fault::Flipped,
                   [](std::size_t) {
                       return Fixed("the temporary file does not hold the bytes that were written");
                   }},
        WriteFault{"ReadAt", Fault::EndEarly, [](std::size_t) {
                       return Fixed("the temporary file holds fewer bytes than were written");
                   }}));

}  // namespace
}  // namespace dravik::test
