// The Kills page on the sample character: the forty-three counters shown and
// stored, slot 41 left alone, negative counts and a refused field.

#include "character/Character.h"
#include "res/KillsIds.h"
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

using dravik::res::KillControls;
using dravik::res::kKillControls;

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
    for (const KillControls& kill : kKillControls) {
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
    EXPECT_EQ(shown.size(), std::size(kKillControls))
        << "a field showing another field's value would go unnoticed";
}

TEST_F(KillsPageTest, OkStoresEveryCounterAndLeavesSlot41Alone) {
    auto typed = [](const KillControls& kill) { return kill.slot == 7 ? 20000 : 100 + kill.slot; };
    for (const KillControls& kill : kKillControls) {
        // Digits only: the minus sign does not get in.
        Type(kill.edit, "-" + std::to_string(typed(kill)));
    }
    LeaveAndReturn();
    EXPECT_EQ(Text(1037), "20000") << "above the up-down range, shown unchanged";
    ASSERT_TRUE(PressOk());

    const auto saved = Reopen();
    for (const KillControls& kill : kKillControls) {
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
