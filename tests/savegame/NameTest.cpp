// GetName and SetName: the name record, the bytes behind it and the places
// that follow them.
#include "character/Character.h"
#include "savegame/Messages.h"
#include "savegame/NameText.h"
#include "tests/builder/NameCases.h"
#include "tests/savegame/SavegameTestSupport.h"

namespace dravik::test {
namespace {

struct Rename {
    const char* from;
    const char* to;
};

class Renames : public SavegameTest, public ::testing::WithParamInterface<Rename> {};

// The saved file must be exactly the one the builder makes for the new
// name: every byte behind the name moved, both length fields rewritten,
// the world-data length and the section size follow. The kill table set
// after the rename shows that the places moved with their bytes.
TEST_P(Renames, MoveEverythingBehindTheName) {
    auto document = Loaded(BuildSavegame(SampleCharacter(GetParam().from)));
    document->SetName(GetParam().to);
    EXPECT_STREQ(document->GetName(), GetParam().to);
    Character(*document).SetKills(0, 777);
    document->Save();
    EXPECT_TRUE(messages.empty());

    RecordSpec expected = SampleCharacter(GetParam().to);
    expected.kills[0] = 777;
    EXPECT_EQ(OnDisk(), AsSaved(BuildSavegame(expected)));
}

INSTANTIATE_TEST_SUITE_P(Names, Renames,
                         ::testing::Values(Rename{"Annie", "Annabel"},
                                           Rename{"", "Fifteen Letters"}, Rename{"Annabel", "Al"},
                                           Rename{"Ann", "Ann"}, Rename{"Ann", ""}));

TEST_F(SavegameTest, TheSameNameStillRewritesBothLengthFields) {
    Bytes world = Filler(16, 4);
    const Bytes name = NameRecord("Ann", 3, 999);
    world.insert(world.end(), name.begin(), name.end());
    RecordSpec rest = SampleCharacter();
    rest.fillerBefore = 0;
    const Bytes record = BuildWorldData(rest);
    world.insert(world.end(), record.begin(), record.end());  // a complete record follows

    auto document = Loaded(SavegameAround(world));
    document->SetName("Ann");
    document->Save();
    Bytes expected = world;
    PutLE32At(expected, 16 + 14, 7);
    EXPECT_EQ(WorldOf(OnDisk()), expected);
}

TEST_F(SavegameTest, ANameLongerThanTheSpareRoomIsRefused) {
    auto document = Loaded(BuildSavegame(SampleCharacter("Ann")));
    const Bytes before = OnDisk();
    document->SetName("Nineteen characters");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], msg::NameTooLong(19, 18));
    EXPECT_STREQ(document->GetName(), "Ann");
    document->Save();
    EXPECT_EQ(WorldOf(OnDisk()), WorldOf(before));
}

struct Stored {
    const char* what;
    std::string name;
    std::string shown;
};

class GetName : public SavegameTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(GetName, ShowsTheStoredName) {
    auto document = Loaded(BuildSavegame(SampleCharacter(GetParam().name)));
    EXPECT_EQ(std::string(document->GetName()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GetName,
    ::testing::Values(Stored{"Twelve", "Twelve chars", "Twelve chars"},
                      Stored{"ZeroInside", std::string("Ab\0cd", 5), "Ab"}, Stored{"Empty", "", ""},
                      Stored{"SeventyCharacters", std::string(70, 'x'), std::string(63, 'x')}),
    [](const auto& info) { return std::string(info.param.what); });

// The one rule for a name, on the table every door is checked against, and
// on what only some doors can be given: a zero character (JSON's \u0000) and
// bytes that are not UTF-8 (a POSIX command line).
TEST(NameRule, TakesOrRefusesEachNameInOneSentence) {
    std::vector<NameCase> cases = NameCases();
    cases.push_back({"a zero character", std::string("A\0b", 3), "",
                     "The name cannot hold U+0000, an invisible control character."});
    cases.push_back({"not UTF-8", "caf\xe9", "", "The name is not valid UTF-8 text."});
    cases.push_back({"a surrogate", "\xed\xa0\x80", "", "The name is not valid UTF-8 text."});
    for (const NameCase& c : cases) {
        const StoredName name = NameFromUtf8(c.text);
        EXPECT_EQ(name.error, c.refusal) << c.what;
        EXPECT_EQ(name.bytes, c.stored) << c.what;
    }
}

}  // namespace
}  // namespace dravik::test
