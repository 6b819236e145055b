// Edits made through the accessors reach the savegame file through Save and
// come back through Load, and nothing else in the file changes.
#include "character/Character.h"
#include "tests/character/LoadedCharacter.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace dravik::test {
namespace {

TEST(Persistence, EditsSurviveSaveAndLoadWithNothingElseChanged) {
    LoadedCharacter c(SampleCharacter());
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    ASSERT_EQ(Character(d).FindNthPerk(1), 0);  // the sample has perks 0, 10 and 40

    Character(d).SetStatistic(Statistic::Strength, INT32_MAX);
    Character(d).SetStatistic(Statistic::MaxHitPoints, -77);
    Character(d).SetDamageResistance(5, INT32_MIN);
    Character(d).SetStatistic(Statistic::HitPoints, 3);
    Character(d).SetTagged(4, 1);
    Character(d).SetSkill(4, 123);
    Character(d).SetTrait(2, 1);
    Character(d).AddPerkRank(7);
    Character(d).RemovePerkRank(1);
    Character(d).SetKills(43, -9);
    const Bytes world = c.SaveAndReadWorld();

    const auto doc = c.Reopen();
    EXPECT_EQ(Character(*doc).GetStatistic(Statistic::Strength), INT32_MAX);
    EXPECT_EQ(Character(*doc).GetStatistic(Statistic::MaxHitPoints), -77);
    EXPECT_EQ(Character(*doc).GetDamageResistance(5), INT32_MIN);
    EXPECT_EQ(Character(*doc).GetStatistic(Statistic::HitPoints), 3);
    EXPECT_EQ(Character(*doc).IsTagged(4), 1);
    EXPECT_EQ(Character(*doc).GetSkill(4), 123);
    EXPECT_EQ(Character(*doc).HasTrait(2), 1);
    EXPECT_EQ(Character(*doc).FindNthPerk(1), 7);
    EXPECT_EQ(Character(*doc).GetNthPerkRank(1), 1);
    EXPECT_EQ(Character(*doc).FindNthPerk(2), 10);
    EXPECT_EQ(Character(*doc).GetKills(43), -9);
    EXPECT_STREQ(doc->GetName(), "Ann");

    // In the world data only the places written may differ.
    std::set<std::size_t> written;
    for (const std::size_t place : {c.Bonus(0), c.Bonus(72), c.Bonus(148), c.Layout().hitPoints,
                                    c.Bonus(192), c.Bonus(304 + 4 * 7), c.Bonus(304), c.Kill(43)}) {
        for (std::size_t i = 0; i < 4; ++i) {
            written.insert(place + i);
        }
    }
    written.insert(c.Bonus(248 + 4));
    written.insert(c.Bonus(266 + 2));
    for (const std::size_t at : Differences(c.WorldAtLoad(), world)) {
        EXPECT_TRUE(written.count(at)) << "world data changed at " << at;
    }

    // Outside the world stream the file is as the builder made it, but for
    // the section size in front of <saveh>, which follows the stream.
    const Bytes& before = c.FileAtLoad();
    const Bytes after = c.FileNow();
    const std::size_t streamAt = c.WorldOffset() + 19;
    const std::size_t tail = before.size() - streamAt - c.StreamLength();
    ASSERT_GE(after.size(), streamAt + tail);
    const std::size_t newStream = after.size() - streamAt - tail;
    const std::size_t sizeField = c.SavehOffset() - 4;
    std::vector<std::size_t> expected;
    for (const std::size_t at : Differences(Bytes(before.begin(), before.begin() + streamAt),
                                            Bytes(after.begin(), after.begin() + streamAt))) {
        EXPECT_GE(at, sizeField);
        EXPECT_LT(at, sizeField + 4);
    }
    EXPECT_EQ(LE32At(after, sizeField),
              LE32At(before, sizeField) + std::int32_t(newStream) - std::int32_t(c.StreamLength()));
    EXPECT_TRUE(std::equal(before.end() - std::ptrdiff_t(tail), before.end(),
                           after.end() - std::ptrdiff_t(tail)));
}

}  // namespace
}  // namespace dravik::test
