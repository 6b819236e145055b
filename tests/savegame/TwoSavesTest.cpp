// Two documents that read the same savegame save it at the same moment, as
// two editor windows, or the editor and a script, would: exactly one saves,
// the other is refused, and the file holds the saved character whole.
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <atomic>
#include <thread>

namespace dravik::test {
namespace {

constexpr int kRounds = 60;

class TwoSaves : public SavegameTest, public ::testing::WithParamInterface<bool> {
protected:
    // A document of its own layer, which refuses temporary files for the
    // in-place path; it reports nowhere (the result says it all).
    std::unique_ptr<CCharacterSave> Opened(const char* name) {
        auto files = std::make_shared<FaultyFileLayer>();
        auto document = std::make_unique<CCharacterSave>([](const std::string&) {}, files);
        EXPECT_EQ(document->Load(path.c_str()), 1);
        document->SetName(name);
        if (GetParam()) {
            files->DenyTemporaries();
        }
        return document;
    }
};

TEST_P(TwoSaves, OneSavesTheOtherIsRefusedAndNothingMixes) {
    const Bytes original = BuildSavegame(SampleCharacter("Ann"));
    // One name longer, one shorter: in place, a mix of the two would show.
    const Bytes longer = AsSaved(BuildSavegame(SampleCharacter("Bartholomew")));
    const Bytes shorter = AsSaved(BuildSavegame(SampleCharacter("Al")));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Write(original);
        auto first = Opened("Bartholomew");
        auto second = Opened("Al");
        SaveResult firstResult;
        SaveResult secondResult;
        // Both wait here until both are here. A spin, not std::latch: its
        // wait loses wake-ups on the MinGW runtime under Wine.
        std::atomic<int> arrived{0};
        const auto gate = [&arrived] {
            arrived.fetch_add(1);
            while (arrived.load() < 2) {
                std::this_thread::yield();
            }
        };
        std::thread other([&] {
            gate();
            secondResult = second->Save();
        });
        gate();
        firstResult = first->Save();
        other.join();

        ASSERT_NE(firstResult.Saved(), secondResult.Saved())
            << firstResult.message << " / " << secondResult.message;
        const SaveResult& refused = firstResult.Saved() ? secondResult : firstResult;
        EXPECT_EQ(refused.outcome, SaveOutcome::NotSaved) << refused.message;
        ASSERT_EQ(OnDisk(), firstResult.Saved() ? longer : shorter);
        // Where the old savegame had to step aside (Windows before 10 and
        // Wine), it goes once the last handle on it, the documents', closes.
        first.reset();
        second.reset();
        ASSERT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TwoSaves, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "InPlace" : "Atomic");
});

}  // namespace
}  // namespace dravik::test
