// Skills and tags: the linear formulas, the tag bonus that only a tag byte
// of exactly 1 earns, and what storing a tag before its skill does.
#include "character/Character.h"
#include "tests/character/LoadedCharacter.h"
#include <gtest/gtest.h>

#include <array>

namespace dravik::test {
namespace {

constexpr int kSkills = 18;

// Skills are four bytes each, from 176 for skill 0 to 244 for skill 17, which ends just before the
// first tag byte at 248.
std::size_t SkillPlace(const LoadedCharacter& c, int s) {
    return c.Bonus(176 + 4 * s);
}
std::size_t TagPlace(const LoadedCharacter& c, int s) {
    return c.Bonus(248 + s);
}

// Primaries given as base numbers (ST, PE, EN, CH, IN, AG, LK).
RecordSpec WithPrimaries(const std::array<std::int32_t, 7>& primaries) {
    // The bonus block stays zero, so each primary equals its base number and a skill shows its
    // formula alone.
    RecordSpec r;
    for (int i = 0; i < 7; ++i) {
        r.base.Int(4 * i, primaries[i]);
    }
    return r;
}

TEST(Skills, ReadBackEveryValueTaggedOrNot) {
    for (const RecordSpec& record : {SampleCharacter(), ExtremeCharacter()}) {
        // A tag byte of 2 reads as tagged but earns no bonus. Getter and setter must agree on
        // that, or the value read back would be off by 20.
        for (const std::uint8_t tag : {0, 1, 2}) {
            RecordSpec r = record;
            for (int s = 0; s < kSkills; ++s) {
                r.bonus.Byte(248 + s, tag);
            }
            LoadedCharacter c(r);
            ASSERT_TRUE(c.Loaded());
            for (int s = 0; s < kSkills; ++s) {
                for (const std::int32_t v : kEdgeValues) {
                    c.Char().SetSkill(s, v);
                    EXPECT_EQ(c.Char().GetSkill(s), v) << "skill " << s << " tag " << int(tag);
                }
            }
        }
    }
}

TEST(Skills, WritesChangeOnlyTheirOwnBytes) {
    for (int s = 0; s < kSkills; ++s) {
        SCOPED_TRACE(testing::Message() << "skill " << s);
        // A new document for each skill, since the differences are taken against the world data at
        // load and earlier edits would add to them.
        LoadedCharacter c(ExtremeCharacter());
        ASSERT_TRUE(c.Loaded());
        const bool tagged = c.Char().IsTagged(s) == 1;
        c.Char().SetSkill(s, std::int32_t(std::uint32_t(c.Char().GetSkill(s)) + 0x01010101u));
        // Flipping the tag after the skill is stored must leave the stored skill number alone. The
        // shown number may move by the bonus, but in the file just the tag byte joins the four
        // skill bytes.
        c.Char().SetTagged(s, tagged ? 0 : 1);
        std::vector<std::size_t> expected = Span(SkillPlace(c, s), 4);
        expected.push_back(TagPlace(c, s));  // the tag bytes follow the last skill
        EXPECT_EQ(Differences(c.WorldAtLoad(), c.SaveAndReadWorld()), expected);
    }
}

// Every skill at all primaries 0, then the change one more point of each
// primary makes, as the skill list of the Skills and Traits page states it.
TEST(Skills, FormulasOverEachPrimary) {
    //                                           SG BG EW Un Me Th FA Do Sn Lo St Tr Sc Re Sp Ba Ga
    //                                           Ou
    const std::array<std::int32_t, kSkills> atZero{5,  0, 0,  30, 20, 0, 30, 0, 0,
                                                   10, 0, 10, 0,  0,  0, 0,  0, 0};
    // Row p, column s is what one point of primary p adds to skill s. Unarmed, column 3, has a 2
    // under both ST and AG, so it gains from each.
    const std::array<std::array<std::int32_t, kSkills>, 7> perPoint{{
        {0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // ST
        {0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 0, 1, 0, 0, 2, 0, 0, 0},  // PE
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},  // EN
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0},  // CH
        {0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 4, 3, 0, 0, 0, 2},  // IN
        {4, 2, 2, 2, 2, 4, 0, 0, 3, 1, 3, 1, 0, 0, 2, 0, 0, 0},  // AG
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0},  // LK
    }};
    // With all primaries 0 and nothing stored, what shows is the constant part of each formula.
    LoadedCharacter c(RecordSpec{});
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    for (int s = 0; s < kSkills; ++s) {
        EXPECT_EQ(Character(d).GetSkill(s), atZero[s]) << "skill " << s;
    }
    const std::array<Statistic, 7> primaries{
        Statistic::Strength,     Statistic::Perception, Statistic::Endurance, Statistic::Charisma,
        Statistic::Intelligence, Statistic::Agility,    Statistic::Luck,
    };
    for (int p = 0; p < 7; ++p) {
        Character(d).SetStatistic(primaries[p], 1);
        for (int s = 0; s < kSkills; ++s) {
            EXPECT_EQ(Character(d).GetSkill(s), atZero[s] + perPoint[p][s])
                << "primary " << p << " skill " << s;
        }
        // Back to 0, so the next row measures its own primary and not the sum of those before it.
        Character(d).SetStatistic(primaries[p], 0);
    }
}

TEST(Skills, AgilityMovesExactlyItsSkills) {
    LoadedCharacter c(SampleCharacter());
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    std::array<std::int32_t, kSkills> before{};
    for (int s = 0; s < kSkills; ++s) {
        // Taking differences cancels the sample's stored skills and tag bonuses, so the expected
        // numbers are the AG factors alone.
        before[s] = Character(d).GetSkill(s);
    }
    Character(d).SetStatistic(Statistic::Agility,
                              Character(d).GetStatistic(Statistic::Agility) + 1);
    const std::array<std::int32_t, kSkills> moved{4, 2, 2, 2, 2, 4, 0, 0, 3,
                                                  1, 3, 1, 0, 0, 2, 0, 0, 0};
    for (int s = 0; s < kSkills; ++s) {
        EXPECT_EQ(Character(d).GetSkill(s) - before[s], moved[s]) << "skill " << s;
    }
}

TEST(Skills, WorkedExamples) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 7> primaries;
        int skill;
        std::int32_t untagged, tagged;
    };
    // Small Guns is 5 + 4 * 6 = 29, Gambling 5 * 5 = 25 and Unarmed 30 + 2 * 5 + 2 * 6 = 52. A tag
    // adds 20 to each.
    const Case cases[] = {
        {"Small Guns at AG 6", {5, 5, 5, 5, 5, 6, 5}, 0, 29, 49},
        {"Gambling at LK 5", {5, 5, 5, 5, 5, 5, 5}, 16, 25, 45},
        {"Unarmed at ST 5, AG 6", {5, 5, 5, 5, 5, 6, 5}, 3, 52, 72},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LoadedCharacter c(WithPrimaries(k.primaries));
        ASSERT_TRUE(c.Loaded());
        EXPECT_EQ(c.Char().GetSkill(k.skill), k.untagged);
        // Nothing is stored to the skill here, so the rise comes from the tag alone.
        c.Char().SetTagged(k.skill, 1);
        EXPECT_EQ(c.Char().GetSkill(k.skill), k.tagged);
    }
}

TEST(Tags, OnlyATagByteOfOneEarnsTheBonus) {
    RecordSpec r = WithPrimaries({5, 5, 5, 5, 5, 6, 5});
    r.bonus.Byte(248, 2);  // Small Guns, tag byte written by another program
    LoadedCharacter c(r);
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    // IsTagged answers 1 for the byte 2, while the skill below still shows the untagged 5 + 4 * 6
    // = 29.
    EXPECT_EQ(Character(d).IsTagged(0), 1);
    EXPECT_EQ(Character(d).GetSkill(0), 29);
    Character(d).SetSkill(0, 40);
    // The setter stores the difference from the formula, 11, without taking off a bonus that this
    // tag byte does not earn.
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), SkillPlace(c, 0)), 40 - 29);

    Character(d).SetTagged(0, 1);
    // The stored 11 stays, and the byte is now exactly 1, so the skill shows 29 + 11 + 20 = 60.
    EXPECT_EQ(Character(d).GetSkill(0), 60);
    EXPECT_EQ(c.SaveAndReadWorld().at(TagPlace(c, 0)), 1);
}

TEST(Tags, StoreZeroOrOne) {
    LoadedCharacter c(RecordSpec{});
    ASSERT_TRUE(c.Loaded());
    const struct {
        int on;
        std::uint8_t stored;
    } cases[] = {{5, 1}, {0, 0}, {-1, 1}, {1, 1}, {INT32_MIN, 1}, {0, 0}};
    // INT32_MIN has a zero low byte, so cutting the argument down to a byte would store 0 instead
    // of 1. The file is read as well because IsTagged cannot tell a stored 5 from a 1.
    for (const auto& k : cases) {
        c.Char().SetTagged(7, k.on);
        EXPECT_EQ(c.Char().IsTagged(7), k.stored);
        EXPECT_EQ(c.SaveAndReadWorld().at(TagPlace(c, 7)), k.stored) << "on " << k.on;
    }
}

TEST(Tags, StoringTheTagFirstKeepsTheShownNumber) {
    LoadedCharacter c(WithPrimaries({5, 5, 5, 5, 5, 6, 5}));
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    ASSERT_EQ(Character(d).GetSkill(0), 29);

    Character(d).SetTagged(0, 1);  // the page stores tags before skills
    // With the tag set the formula already gives 49, so keeping 29 on show stores -20. In the
    // opposite order the skill would store 0 and then jump to 49 when the tag came.
    Character(d).SetSkill(0, 29);
    EXPECT_EQ(Character(d).GetSkill(0), 29);
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), SkillPlace(c, 0)), -20);

    Character(d).SetTagged(0, 0);
    // Clearing the tag alone would leave 29 - 20 = 9 on show. Storing 29 again brings the stored
    // number back to 0.
    Character(d).SetSkill(0, 29);
    EXPECT_EQ(Character(d).GetSkill(0), 29);
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), SkillPlace(c, 0)), 0);
}

}  // namespace
}  // namespace dravik::test
