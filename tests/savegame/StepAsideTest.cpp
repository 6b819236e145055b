// Where the system refuses to replace the savegame while it is held open
// (Windows before 10 1809, and Wine), the old savegame steps aside for the
// new one. Each step of that failing: the message says where the old
// savegame is, and following it lets the document save again.
#include "savegame/FilePaths.h"
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <algorithm>
#include <filesystem>

namespace dravik::test {
namespace {

using Fault = FaultyFileLayer::Fault;

// The operations of a save that steps aside, by how far each comes after
// the first rename, the one refused. Moving back comes only when moving in
// failed, the old file's removal only when it did not.
enum class Step { StepAside = 1, MoveIn = 2, MoveBack = 3, RemoveOld = 3 };

// The paths a message names.
struct Names {
    std::string path;    // the savegame as opened
    std::string target;  // as the file layer resolved it
    std::string aside;   // where the old savegame stepped aside
};

struct AsideCase {
    const char* what;
    std::vector<std::pair<Step, Fault>> faults;  // besides the refusal of the first rename
    SaveOutcome outcome;
    std::function<std::string(const Names&)> message;
};

const std::string kMoveIn = "cannot put the new savegame in the place of the old one: ";

class StepAside : public SavegameTest, public ::testing::WithParamInterface<AsideCase> {
protected:
    const Bytes original = BuildSavegame(SampleCharacter("Ann"));
    const Bytes renamed = AsSaved(BuildSavegame(SampleCharacter("Bobby")));

    // Saves the renamed character with the first rename refused as Windows
    // refuses it, and the steps in `faults` failing.
    void SaveWith(const std::vector<std::pair<Step, Fault>>& faults) {
        const int first = FirstRename();
        files = std::make_shared<FaultyFileLayer>();
        messages.clear();
        document = Loaded(original, files);
        document->SetName("Bobby");
        files->Restart();
        files->FailOnce(first, Fault::Denied);
        for (const auto& [step, fault] : faults) {
            files->FailOnce(first + int(step), fault);
        }
        result = document->Save();
        EXPECT_EQ(messages, result.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{result.message});
        const std::vector<std::string>& log = files->Log();
        ASSERT_GT(log.size(), std::size_t(first + 1));
        EXPECT_EQ(log[std::size_t(first)], "Rename") << "no step aside";
    }

    // The number of the first rename in a save without faults.
    int FirstRename() {
        auto probe = std::make_shared<FaultyFileLayer>();
        auto saved = Loaded(original, probe);
        saved->SetName("Bobby");
        probe->Restart();
        EXPECT_TRUE(saved->Save().Saved());
        const std::vector<std::string>& log = probe->Log();
        return int(std::find(log.begin(), log.end(), "Rename") - log.begin()) + 1;
    }

    // Where the old savegame stepped aside from `target`: the one file
    // beside it ending in ".old", named as the save names it.
    std::string Aside(const std::string& target) const {
        for (const std::string& name : dir.Names()) {
            if (name.ends_with(".old")) {
                return InDirectory(DirectoryOf(target), name);
            }
        }
        return {};
    }

    std::shared_ptr<FaultyFileLayer> files;
    std::unique_ptr<CCharacterSave> document;
    SaveResult result;
};

TEST_P(StepAside, SaysWhereTheOldSavegameIs) {
    const AsideCase& c = GetParam();
    Write(original);
    std::string target;
    ASSERT_EQ(NativeFileLayer()->ResolveLinks(path, target), 0);
    SaveWith(c.faults);
    const Names names{path, target, Aside(target)};
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message(names));
    switch (c.outcome) {
        case SaveOutcome::MovedAside:
            // Only the old savegame is left, whole, under the name given;
            // renamed back, it is what the document expects.
            ASSERT_FALSE(names.aside.empty());
            EXPECT_EQ(ReadFile(names.aside), original);
            EXPECT_FALSE(std::filesystem::exists(Utf8Path(path)));
            std::filesystem::rename(Utf8Path(names.aside), Utf8Path(path));
            break;
        case SaveOutcome::SavedWithWarning:
            EXPECT_EQ(OnDisk(), renamed);
            ASSERT_FALSE(names.aside.empty());
            EXPECT_EQ(ReadFile(names.aside), original);
            std::filesystem::remove(Utf8Path(names.aside));
            break;
        case SaveOutcome::Saved:
            EXPECT_EQ(OnDisk(), renamed);
            break;
        default:
            EXPECT_EQ(OnDisk(), original);
            break;
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
    ExpectDocumentInStep(*document, *files);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepAside,
    ::testing::Values(
        AsideCase{"MovesInAndTheOldGoes",
                  {},
                  SaveOutcome::Saved,
                  [](const Names&) { return std::string(); }},
        AsideCase{"MoveInFailsAndTheOldMovesBack",
                  {{Step::MoveIn, Fault::Error}},
                  SaveOutcome::NotSaved,
                  [](const Names& n) { return msg::NotSaved(n.path, kMoveIn + kIoErrorReason); }},
        AsideCase{"NeitherMoves",
                  {{Step::MoveIn, Fault::Error}, {Step::MoveBack, Fault::Error}},
                  SaveOutcome::MovedAside,
                  [](const Names& n) {
                      return msg::MovedAside(n.path, kMoveIn + kIoErrorReason, n.aside, n.target,
                                             kIoErrorReason);
                  }},
        AsideCase{"StepAsideFails",
                  {{Step::StepAside, Fault::Error}},
                  SaveOutcome::NotSaved,
                  [](const Names& n) { return msg::NotSaved(n.path, kMoveIn + kIoErrorReason); }},
        // Refused for lack of permission (a sticky folder): written in place.
        AsideCase{"StepAsideRefused",
                  {{Step::StepAside, Fault::Denied}},
                  SaveOutcome::Saved,
                  [](const Names&) { return std::string(); }},
        AsideCase{"TheOldStays",
                  {{Step::RemoveOld, Fault::Error}},
                  SaveOutcome::SavedWithWarning,
                  [](const Names& n) {
                      return msg::Saved(n.path) + msg::OldLeftBehind(n.aside, kIoErrorReason);
                  }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace dravik::test
