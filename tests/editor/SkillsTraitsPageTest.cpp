// The Skills and Traits page on the sample character: what it shows, what
// OK stores, the tag invariant and a refused skill.

#include "character/Character.h"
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

struct SkillIds {
    int edit;
    int upDown;
    int tag;
};

// By skill index, Small Guns first.
constexpr std::array<SkillIds, 18> kSkills{{
    {1160, 1140, 1189},
    {1161, 1141, 1190},
    {1162, 1142, 1191},
    {1163, 1143, 1192},
    {1164, 1144, 1193},
    {1165, 1145, 1194},
    {1166, 1146, 1195},
    {1167, 1147, 1196},
    {1168, 1148, 1197},
    {1169, 1149, 1198},
    {1170, 1150, 1199},
    {1171, 1151, 1200},
    {1172, 1152, 1201},
    {1173, 1114, 1202},
    {1174, 1153, 1203},
    {1175, 1154, 1204},
    {1176, 1155, 1205},
    {1061, 1156, 1206},
}};
constexpr int kSmallGuns = 0;
constexpr int kBigGuns = 1;
constexpr int kUnarmed = 3;
constexpr int kOutdoorsman = 17;
constexpr int kTraitCount = 27;
constexpr int TraitBox(int trait) {
    return 1207 + trait;
}

class SkillsTraitsPageTest : public PageFixture {
protected:
    void SetUp() override { Open(kPage); }
};

TEST_F(SkillsTraitsPageTest, ShowsTheSkillsTagsAndTraitsOfTheDocument) {
    CCharacterSave& document = Document();
    std::set<std::string> shown;
    for (int skill = 0; skill < 18; ++skill) {
        SCOPED_TRACE(skill);
        shown.insert(Text(kSkills[skill].edit));
        EXPECT_EQ(Text(kSkills[skill].edit),
                  std::to_string(dravik::Character(document).GetSkill(skill)));
        EXPECT_EQ(IsChecked(kSkills[skill].tag), dravik::Character(document).IsTagged(skill) == 1);
        EXPECT_EQ(Text(kSkills[skill].tag), "Tag");
        CSpinButtonCtrl* upDown = UpDown(kSkills[skill].upDown);
        int lower = -1;
        int upper = -1;
        upDown->GetRange(lower, upper);
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 32767);
        EXPECT_EQ(upDown->GetBuddy(), Control(kSkills[skill].edit));
    }
    EXPECT_EQ(shown.size(), 18u) << "a skill showing another skill's value would go unnoticed";
    for (int trait = 0; trait < kTraitCount; ++trait) {
        SCOPED_TRACE(trait);
        EXPECT_EQ(IsChecked(TraitBox(trait)), dravik::Character(document).HasTrait(trait) == 1);
    }
    EXPECT_EQ(Text(TraitBox(11)), "Chem Reliant");
    EXPECT_EQ(Text(TraitBox(18)), "Fear The Reaper");
    EXPECT_EQ(Text(TraitBox(26)), "EMP Shielding");
}

TEST_F(SkillsTraitsPageTest, OkStoresEverySkillTagAndTrait) {
    std::array<int, 18> typed{};
    for (int skill = 0; skill < 18; ++skill) {
        typed[skill] = 100 + skill;
    }
    typed[kUnarmed] = -5;     // a minus sign can be typed here
    typed[kBigGuns] = 40000;  // above the up-down range
    for (int skill = 0; skill < 18; ++skill) {
        Type(kSkills[skill].edit, std::to_string(typed[skill]));
        Click(kSkills[skill].tag);
    }
    for (int trait = 0; trait < kTraitCount; ++trait) {
        Click(TraitBox(trait));
    }
    ASSERT_TRUE(PressOk());

    const auto saved = Reopen();
    for (int skill = 0; skill < 18; ++skill) {
        SCOPED_TRACE(skill);
        EXPECT_EQ(dravik::Character(*saved).GetSkill(skill), typed[skill]);
        EXPECT_EQ(dravik::Character(*saved).IsTagged(skill), View().IsTagged(skill));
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
    int storedChange;
};
void PrintTo(const TagCase& tag, std::ostream* out) {
    *out << tag.what;
}

class TagSwitch : public SkillsTraitsPageTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagSwitch, KeepsTheSkillAndMovesItsStoredPartBy20) {
    const TagCase& tag = GetParam();
    const SkillIds& ids = kSkills[tag.skill];
    const std::string shown = Text(ids.edit);
    const int storedBefore = character.bonus.Int(176 + 4 * tag.skill);

    Click(ids.tag);
    LeaveAndReturn();
    EXPECT_EQ(Text(ids.edit), shown);
    ASSERT_TRUE(PressOk());

    EXPECT_EQ(dravik::Character(*Reopen()).GetSkill(tag.skill), std::stoi(shown));
    EXPECT_EQ(SavedBonusInt(176 + 4 * tag.skill), storedBefore + tag.storedChange);
}

INSTANTIATE_TEST_SUITE_P(SkillsTraitsPage, TagSwitch,
                         ::testing::Values(TagCase{"untag", kSmallGuns, +20},
                                           TagCase{"tag", kBigGuns, -20}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SkillsTraitsPageTest, AClearedSkillKeepsThePageAndStoresNothing) {
    CCharacterSave& document = Document();
    const int trait = 5;
    const int tagged = dravik::Character(document).IsTagged(kBigGuns);
    Click(TraitBox(trait));
    Click(kSkills[kBigGuns].tag);
    Type(kSkills[kSmallGuns].edit, "77");
    // Unarmed stands before Outdoorsman on screen, after it alphabetically.
    Clear(kSkills[kUnarmed].edit);
    Clear(kSkills[kOutdoorsman].edit);

    EXPECT_FALSE(Sheet().SetActivePage(2));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Sheet().GetActiveIndex(), kPage);
    EXPECT_EQ(Focused(), Control(kSkills[kOutdoorsman].edit));
    EXPECT_EQ(dravik::Character(document).HasTrait(trait), character.bonus.bytes[266 + trait] != 0);
    EXPECT_EQ(dravik::Character(document).IsTagged(kBigGuns), tagged);
    EXPECT_NE(dravik::Character(document).GetSkill(kSmallGuns), 77);
}

}  // namespace
