// The Skills and Traits page on the sample character: what it shows, what
// OK stores, the tag invariant and a refused skill. The up-downs' ranges:
// UpDownsTest.cpp.

#include "character/Character.h"
#include "res/SkillsTraitsIds.h"
#include "tests/editor/PageFixture.h"
#include "ui/Controls.h"

#include <array>
#include <ostream>
#include <set>

namespace {

using dravik::test::Focused;
using dravik::test::Key;
using dravik::test::PageFixture;
using dravik::test::Press;
using dravik::test::Strings;

constexpr int kPage = 1;

using dravik::kSkillCount;
using dravik::kTraitCount;
using dravik::res::kSkillControls;
using dravik::res::SkillControls;
using dravik::res::TraitCheckBoxId;

// Skill numbers count from 0 and index kSkillControls as well as the accessors.
constexpr int kSmallGuns = 0;
constexpr int kBigGuns = 1;
constexpr int kUnarmed = 3;
constexpr int kOutdoorsman = 17;

class SkillsTraitsPageTest : public PageFixture {
protected:
    void SetUp() override { Open(kPage); }
};

TEST_F(SkillsTraitsPageTest, ShowsTheSkillsTagsAndTraitsOfTheDocument) {
    CCharacterSave& document = Document();
    std::set<std::string> shown;
    for (int skill = 0; skill < kSkillCount; ++skill) {
        SCOPED_TRACE(skill);
        shown.insert(Text(kSkillControls[skill].edit));
        EXPECT_EQ(Text(kSkillControls[skill].edit),
                  std::to_string(dravik::Character(document).GetSkill(skill)));
        // The accessor's result is compared with 1 to get a bool that matches the check box state.
        EXPECT_EQ(IsChecked(kSkillControls[skill].tag),
                  dravik::Character(document).IsTagged(skill) == 1);
        EXPECT_EQ(Text(kSkillControls[skill].tag), "Tag");
    }
    EXPECT_EQ(shown.size(), std::size_t(kSkillCount))
        << "a skill showing another skill's value would go unnoticed";
    for (int trait = 0; trait < kTraitCount; ++trait) {
        SCOPED_TRACE(trait);
        EXPECT_EQ(IsChecked(TraitCheckBoxId(trait)),
                  dravik::Character(document).HasTrait(trait) == 1);
    }
    // The loop above compares only on and off, so two swapped boxes in the same state would pass
    // it. These literal labels pin three trait numbers to their boxes.
    EXPECT_EQ(Text(TraitCheckBoxId(11)), "Chem Reliant");
    EXPECT_EQ(Text(TraitCheckBoxId(18)), "Fear The Reaper");
    EXPECT_EQ(Text(TraitCheckBoxId(26)), "EMP Shielding");
}

TEST_F(SkillsTraitsPageTest, OkStoresEverySkillTagAndTrait) {
    std::array<int, kSkillCount> typed{};
    for (int skill = 0; skill < kSkillCount; ++skill) {
        // Every skill gets a number of its own, from 100 for skill 0 to 117 for Outdoorsman, so a
        // value stored under the wrong skill shows up.
        typed[skill] = 100 + skill;
    }
    typed[kUnarmed] = -5;     // a minus sign can be typed here
    typed[kBigGuns] = 40000;  // above the up-down range
    for (int skill = 0; skill < kSkillCount; ++skill) {
        Type(kSkillControls[skill].edit, std::to_string(typed[skill]));
        // The tag is flipped after the number is typed, and the number must still be the one
        // saved, although the tag bonus changes.
        Click(kSkillControls[skill].tag);
    }
    for (int trait = 0; trait < kTraitCount; ++trait) {
        // Flipping every box tests both directions, setting traits that were off and clearing
        // those that were on.
        Click(TraitCheckBoxId(trait));
    }
    ASSERT_TRUE(PressOk());

    const auto saved = Reopen();
    for (int skill = 0; skill < kSkillCount; ++skill) {
        SCOPED_TRACE(skill);
        EXPECT_EQ(dravik::Character(*saved).GetSkill(skill), typed[skill]);
        EXPECT_EQ(dravik::Character(*saved).IsTagged(skill), View().IsTagged(skill));
        // The record still holds the tags as first written, one byte per skill from 248, so
        // unequal means the click was saved. Outdoorsman's byte is 265, and the trait bytes follow
        // from 266.
        EXPECT_NE(dravik::Character(*saved).IsTagged(skill),
                  character.bonus.bytes[248 + skill] != 0);
    }
    for (int trait = 0; trait < kTraitCount; ++trait) {
        SCOPED_TRACE(trait);
        EXPECT_NE(dravik::Character(*saved).HasTrait(trait),
                  character.bonus.bytes[266 + trait] != 0);
    }
}

// Switching a tag keeps the number shown; the tag bonus moves into the
// skill's stored part, the other way.
struct TagCase {
    const char* what;
    int skill;
    // The signed change expected in the skill's stored number, opposite to the change in the tag
    // bonus.
    int storedChange;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const TagCase& tag, std::ostream* out) {
    *out << tag.what;
}

class TagSwitch : public SkillsTraitsPageTest, public ::testing::WithParamInterface<TagCase> {};

// The number shown includes 20 for a tag. Untagging takes that 20 away, so the stored part must
// rise by 20 to keep the sum; tagging lowers it by 20.
TEST_P(TagSwitch, KeepsTheSkillAndMovesItsStoredPartBy20) {
    const TagCase& tag = GetParam();
    const SkillControls& ids = kSkillControls[tag.skill];
    const std::string shown = Text(ids.edit);
    // Stored skills are four bytes each from 176 in the bonus block, so Big Guns is at 180.
    const int storedBefore = character.bonus.Int(176 + 4 * tag.skill);

    Click(ids.tag);
    // Leaving commits the click, so the number is checked once in the sheet and again in the file
    // after OK.
    LeaveAndReturn();
    EXPECT_EQ(Text(ids.edit), shown);
    ASSERT_TRUE(PressOk());

    EXPECT_EQ(dravik::Character(*Reopen()).GetSkill(tag.skill), std::stoi(shown));
    // GetSkill gives the same sum before and after, so only the raw stored number reveals the
    // shift.
    EXPECT_EQ(SavedBonusInt(176 + 4 * tag.skill), storedBefore + tag.storedChange);
}

// The sign of each change depends on the starting state: Small Guns must begin tagged and Big Guns
// untagged. The last argument turns the case name into part of the test name, so it must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(SkillsTraitsPage, TagSwitch,
                         ::testing::Values(TagCase{"untag", kSmallGuns, +20},
                                           TagCase{"tag", kBigGuns, -20}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SkillsTraitsPageTest, AClearedSkillKeepsThePageAndStoresNothing) {
    CCharacterSave& document = Document();
    const int trait = 5;
    // Read before the click, since the refused page change must leave the tag as it was.
    const int tagged = dravik::Character(document).IsTagged(kBigGuns);
    Click(TraitCheckBoxId(trait));
    Click(kSkillControls[kBigGuns].tag);
    Type(kSkillControls[kSmallGuns].edit, "77");
    // Unarmed stands before Outdoorsman on screen, after it alphabetically.
    Clear(kSkillControls[kUnarmed].edit);
    // Both emptied skills would be refused. Focus must land on Outdoorsman, the first by name,
    // although Unarmed has the lower skill number.
    Clear(kSkillControls[kOutdoorsman].edit);

    EXPECT_FALSE(Sheet().SetActivePage(2));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Sheet().GetActiveIndex(), kPage);
    EXPECT_EQ(Focused(), Control(kSkillControls[kOutdoorsman].edit));
    // The click on the trait was valid in itself, but the document must still match the byte
    // written at the start, 271 for trait 5.
    EXPECT_EQ(dravik::Character(document).HasTrait(trait), character.bonus.bytes[266 + trait] != 0);
    EXPECT_EQ(dravik::Character(document).IsTagged(kBigGuns), tagged);
    EXPECT_NE(dravik::Character(document).GetSkill(kSmallGuns), 77);
}

}  // namespace
