// A folder that takes no temporary file: the savegame is written over itself.
// Every file operation of such a save fails in turn, once and for good; the
// savegame ends as it was, or the message says it could not be put back.
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <algorithm>

namespace dravik::test {
namespace {

using Fault = FaultyFileLayer::Fault;

struct Names {
    const char* before;
    const char* after;  // a longer name makes a longer file, a shorter a shorter one
};

class InPlaceSweep : public FaultedSaveTest, public ::testing::WithParamInterface<Names> {
protected:
    InPlaceSweep() {
        original = BuildSavegame(SampleCharacter(GetParam().before));
        newName = GetParam().after;
        denyTemporaries = true;
    }

    const Bytes changed = AsSaved(BuildSavegame(SampleCharacter(GetParam().after)));
};

TEST_P(InPlaceSweep, EveryOperationFailingOnceAndForGood) {
    std::unique_ptr<CCharacterSave> document;
    const std::vector<std::string> operations = SaveWith([](FaultyFileLayer&) {}, document)->Log();
    ASSERT_EQ(result.outcome, SaveOutcome::Saved) << result.message;
    ASSERT_EQ(OnDisk(), changed);
    ASSERT_NE(original.size(), changed.size());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    ASSERT_EQ(std::count(operations.begin(), operations.end(), "Rename"), 0);
    ASSERT_EQ(std::count(operations.begin(), operations.end(), "SetLength"),
              changed.size() < original.size() ? 1 : 0);
    const auto find = [&](const char* name) {
        return std::find(operations.begin(), operations.end(), name) - operations.begin();
    };
    // From the first write on, the savegame holds new bytes until they are
    // put back.
    const auto firstWrite = find("WriteAt");
    const int n = int(operations.size());

    for (const bool forGood : {false, true}) {
        for (int k = 1; k <= n; ++k) {
            const std::string& failed = operations[k - 1];
            SCOPED_TRACE(failed + " (operation " + std::to_string(k) + ")" +
                         (forGood ? " and every later one" : " once"));
            auto files = SaveWith(
                [&](FaultyFileLayer& layer) { forGood ? layer.FailFrom(k) : layer.FailOnce(k); },
                document);
            ASSERT_EQ(files->Log().at(k - 1), failed);
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
            // Closing a handle and clearing away old temporary files are
            // not the save: their failure alone changes nothing.
            if (failed == "Close" || (!forGood && failed == "RemoveStaleTemporaries")) {
                EXPECT_EQ(result.outcome, SaveOutcome::Saved) << result.message;
                EXPECT_EQ(OnDisk(), changed);
            } else if (forGood && k - 1 > firstWrite) {
                // Nothing can be written back once every operation fails:
                // the result must not claim the savegame is unchanged.
                EXPECT_EQ(result.outcome, SaveOutcome::MayBeDamaged);
                EXPECT_NE(result.message.find("could not be put back"), std::string::npos)
                    << result.message;
            } else {
                EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
                EXPECT_EQ(OnDisk(), original);
                EXPECT_NE(result.message.find("was not saved"), std::string::npos)
                    << result.message;
                EXPECT_TRUE(result.message.ends_with("The file on disk is unchanged."))
                    << result.message;
            }
            // Whatever happened, saving again works: after a damaged file
            // too, whose new stamp the document took (or could not read).
            ExpectDocumentInStep(*document, *files);
        }
    }
}

// The bytes themselves go wrong: a write stops short, the disk is full, the
// read back differs or ends early. The old bytes go back each time.
TEST_P(InPlaceSweep, FaultsOfTheBytesLeaveTheSavegameAsItWas) {
    std::unique_ptr<CCharacterSave> document;
    const std::vector<std::string> operations = SaveWith([](FaultyFileLayer&) {}, document)->Log();
    const auto firstWrite = std::find(operations.begin(), operations.end(), "WriteAt");
    const int write = int(firstWrite - operations.begin()) + 1;
    const int readBack =
        int(std::find(firstWrite, operations.end(), "ReadAt") - operations.begin()) + 1;
    for (const auto& [at, fault] :
         {std::pair{write, Fault::ShortWrite}, std::pair{write, Fault::DiskFull},
          std::pair{readBack, Fault::Flipped}, std::pair{readBack, Fault::EndEarly}}) {
        SCOPED_TRACE("operation " + std::to_string(at) + " fault " + std::to_string(int(fault)));
        auto files = SaveWith([&](FaultyFileLayer& layer) { layer.FailOnce(at, fault); }, document);
        EXPECT_EQ(result.outcome, SaveOutcome::NotSaved);
        EXPECT_TRUE(result.message.ends_with("The file on disk is unchanged.")) << result.message;
        EXPECT_EQ(OnDisk(), original);
        ExpectDocumentInStep(*document, *files);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, InPlaceSweep,
                         ::testing::Values(Names{"Ann", "Bartholomew"}, Names{"Bartholomew", "Al"}),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Growing" : "Shrinking");
                         });

}  // namespace
}  // namespace dravik::test
