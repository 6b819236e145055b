// Indices no page passes (a skill, trait, perk, damage type or kill slot
// outside its table) must neither reach memory nor change the record.
#include "character/Character.h"
#include "tests/character/LoadedCharacter.h"
#include <gtest/gtest.h>

namespace dravik::test {
namespace {

// The bytes right behind each table are not zero, so a read past one shows.
RecordSpec Neighbours() {
    RecordSpec r = SampleCharacter();
    r.bonus.Byte(266, 1).Byte(293, 9).Int(152, 3);
    return r;
}

TEST(OutOfRange, GettersAnswerZero) {
    LoadedCharacter c(Neighbours());
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    for (const int bad : {-1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(Character(d).GetDamageThreshold(bad), 0);
        EXPECT_EQ(Character(d).GetDamageResistance(bad), 0);
        EXPECT_EQ(Character(d).GetSkill(bad), 0);
        EXPECT_EQ(Character(d).IsTagged(bad), 0);
        EXPECT_EQ(Character(d).HasTrait(bad), 0);
        EXPECT_EQ(Character(d).GetPerkName(bad), "");
        EXPECT_EQ(Character(d).GetKills(bad), 0);
    }
    EXPECT_EQ(Character(d).GetDamageThreshold(6), 0);
    EXPECT_EQ(Character(d).GetDamageResistance(6), 0);
    EXPECT_EQ(Character(d).GetSkill(18), 0);
    EXPECT_EQ(Character(d).IsTagged(18), 0);  // the byte behind the tags is trait 0
    EXPECT_EQ(Character(d).HasTrait(27), 0);
    EXPECT_EQ(Character(d).GetPerkName(101), "");
    EXPECT_EQ(Character(d).GetKills(44), 0);
    EXPECT_EQ(Character(d).GetStatistic(static_cast<Statistic>(21)), 0);
    EXPECT_EQ(Character(d).GetStatistic(static_cast<Statistic>(255)), 0);
}

TEST(OutOfRange, SettersChangeNothing) {
    LoadedCharacter c(Neighbours());
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    for (const int bad : {-1, INT32_MIN, INT32_MAX}) {
        Character(d).SetDamageThreshold(bad, 5);
        Character(d).SetDamageResistance(bad, 5);
        Character(d).SetSkill(bad, 5);
        Character(d).SetTagged(bad, 1);
        Character(d).SetTrait(bad, 1);
        Character(d).AddPerkRank(bad);
        Character(d).SetKills(bad, 5);
    }
    Character(d).SetDamageThreshold(6, 5);
    Character(d).SetDamageResistance(6, 5);
    Character(d).SetSkill(18, 5);
    Character(d).SetTagged(18, 0);
    Character(d).SetTrait(27, 1);
    Character(d).AddPerkRank(101);
    Character(d).SetKills(44, 5);
    Character(d).SetStatistic(static_cast<Statistic>(21), 5);
    EXPECT_EQ(c.SaveAndReadWorld(), c.WorldAtLoad());
}

}  // namespace
}  // namespace dravik::test
