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

// The edit of a kill slot.
constexpr int EditOf(int slot) {
    for (const KillControls& kill : kKillControls) {
        if (kill.slot == slot) {
            return kill.edit;
        }
    }
    throw "no edit for this slot";  // fails to compile in a constant
}

constexpr int kTribalEdit = EditOf(0);
constexpr int kRaiderEdit = EditOf(2);
constexpr int kApcEdit = EditOf(36);
constexpr int kWolfEdit = EditOf(39);
constexpr int kUnusedSlot = 41;

class KillsPageTest : public PageFixture {
protected:
    void SetUp() override { Open(kPage); }
};

// The up-downs beside the counters: UpDownsTest.cpp.
TEST_F(KillsPageTest, ShowsEveryCounter) {
    std::set<std::string> shown;
    for (const KillControls& kill : kKillControls) {
        SCOPED_TRACE(kill.slot);
        shown.insert(Text(kill.edit));
        EXPECT_EQ(Text(kill.edit), std::to_string(View().GetKills(kill.slot)));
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
    EXPECT_EQ(Text(EditOf(7)), "20000") << "above the up-down range, shown unchanged";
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
