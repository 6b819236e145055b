// The Kills page on the sample character: the forty-three counters shown and
// stored, slot 41 left alone, negative counts and a refused field.

#include "character/Character.h"
#include "tests/editor/PageFixture.h"
#include "ui/Controls.h"

#include <array>
#include <iterator>
#include <set>

namespace {

using dravik::test::Focused;
using dravik::test::Key;
using dravik::test::PageFixture;
using dravik::test::Press;
using dravik::test::Strings;

constexpr int kPage = 2;

struct KillIds {
    int slot;
    int edit;
    int upDown;
};

constexpr std::array<KillIds, 43> kKills{{
    {0, 1009, 1104},  {1, 1011, 1105},  {2, 1013, 1106},  {3, 1015, 1107},  {4, 1017, 1108},
    {5, 1019, 1109},  {6, 1021, 1117},  {7, 1037, 1116},  {8, 1039, 1119},  {9, 1033, 1110},
    {10, 1035, 1111}, {11, 1041, 1112}, {12, 1043, 1113}, {13, 1044, 1114}, {14, 1010, 1131},
    {15, 1012, 1132}, {16, 1190, 1133}, {17, 1016, 1134}, {18, 1018, 1135}, {19, 1020, 1136},
    {20, 1022, 1137}, {21, 1024, 1138}, {22, 1026, 1139}, {23, 1028, 1140}, {24, 1030, 1141},
    {25, 1032, 1142}, {26, 1034, 1143}, {27, 1036, 1144}, {28, 1023, 1145}, {29, 1025, 1146},
    {30, 1027, 1147}, {31, 1029, 1148}, {32, 1031, 1149}, {33, 1038, 1150}, {34, 1040, 1151},
    {35, 1042, 1152}, {36, 1191, 1153}, {37, 1046, 1154}, {38, 1047, 1155}, {39, 1048, 1156},
    {40, 1049, 1157}, {42, 1050, 1158}, {43, 1051, 1159},
}};
constexpr int kTribalEdit = 1009;
constexpr int kRaiderEdit = 1013;
constexpr int kApcEdit = 1191;
constexpr int kWolfEdit = 1048;
constexpr int kUnusedSlot = 41;

class KillsPageTest : public PageFixture {
protected:
    void SetUp() override { Open(kPage); }
};

TEST_F(KillsPageTest, ShowsEveryCounterWithItsUpDownControl) {
    std::set<std::string> shown;
    for (const KillIds& kill : kKills) {
        SCOPED_TRACE(kill.slot);
        shown.insert(Text(kill.edit));
        EXPECT_EQ(Text(kill.edit), std::to_string(View().GetKills(kill.slot)));
        CSpinButtonCtrl* upDown = UpDown(kill.upDown);
        int lower = 0;
        int upper = 0;
        upDown->GetRange(lower, upper);
        EXPECT_EQ(lower, -16383);
        EXPECT_EQ(upper, 16383);
        EXPECT_EQ(upDown->GetBuddy(), Control(kill.edit));
    }
    EXPECT_EQ(shown.size(), std::size(kKills))
        << "a field showing another field's value would go unnoticed";
}

TEST_F(KillsPageTest, OkStoresEveryCounterAndLeavesSlot41Alone) {
    auto typed = [](const KillIds& kill) { return kill.slot == 7 ? 20000 : 100 + kill.slot; };
    for (const KillIds& kill : kKills) {
        // Digits only: the minus sign does not get in.
        Type(kill.edit, "-" + std::to_string(typed(kill)));
    }
    LeaveAndReturn();
    EXPECT_EQ(Text(1037), "20000") << "above the up-down range, shown unchanged";
    ASSERT_TRUE(PressOk());

    const auto saved = Reopen();
    for (const KillIds& kill : kKills) {
        SCOPED_TRACE(kill.slot);
        EXPECT_EQ(dravik::Character(*saved).GetKills(kill.slot), typed(kill));
    }
    EXPECT_EQ(SavedKillSlot(kUnusedSlot), character.kills[kUnusedSlot]);
}

TEST_F(KillsPageTest, StepsBelowZeroAndStoresTheNegativeCount) {
    ASSERT_EQ(character.kills[0], 0);
    Press(Control(kTribalEdit), Key::Down);
    Press(Control(kTribalEdit), Key::Down);
    EXPECT_EQ(Text(kTribalEdit), "-2");
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dravik::Character(*Reopen()).GetKills(0), -2);
}

TEST_F(KillsPageTest, ClearedFieldsFocusTheFirstAlphabeticallyAndStoreNothing) {
    Type(kRaiderEdit, "321");
    // Tribal comes first on screen and in the kill table, APC first by label.
    Clear(kTribalEdit);
    Clear(kWolfEdit);
    Clear(kApcEdit);

    EXPECT_FALSE(Sheet().SetActivePage(3));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Sheet().GetActiveIndex(), kPage);
    EXPECT_EQ(Focused(), Control(kApcEdit));
    EXPECT_EQ(View().GetKills(2), character.kills[2]);
}

}  // namespace
