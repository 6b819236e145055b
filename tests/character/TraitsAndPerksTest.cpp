// Trait flags, perk ranks walked by ordinal, and the perk-name table.
#include "character/Character.h"
#include "tests/character/LoadedCharacter.h"
#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <map>

namespace dravik::test {
namespace {

// Traits 0 to 26 take one byte each in the bonus block, at offsets 266 to 292.
constexpr int kTraits = 27;
// Perks 0 to 100 take four bytes each, so perk 100 starts at 304 + 400 = 704 and ends at 707.
constexpr int kPerks = 101;

// Gives the place of a rank's lowest byte in the saved world, for use with Differences and LE32At.
// Perk 41 lies at offset 304 + 164 = 468 of the bonus block.
std::size_t PerkPlace(const LoadedCharacter& c, int p) {
    return c.Bonus(304 + 4 * p);
}

RecordSpec WithPerks(const std::map<int, std::int32_t>& ranks) {
    RecordSpec r;
    for (const auto& [perk, rank] : ranks) {
        // The two blocks get different ranks so that a read from the wrong one shows up: no case
        // here expects a 9.
        r.bonus.Int(304 + 4 * perk, rank);
        r.base.Int(304 + 4 * perk, 9);  // the base block's ranks are never read
    }
    return r;
}

TEST(Traits, StoreZeroOrOneAndReadAnyNonZeroAsOne) {
    for (int t = 0; t < kTraits; ++t) {
        SCOPED_TRACE(testing::Message() << "trait " << t);
        RecordSpec r;
        // The 2 must read as 1, and the 0 in the base block would give the wrong answer if the
        // flag were taken from there.
        r.bonus.Byte(266 + t, 2);
        r.base.Byte(266 + t, 0);
        LoadedCharacter c(r);
        ASSERT_TRUE(c.Loaded());
        CCharacterSave& d = c.Doc();
        EXPECT_EQ(Character(d).HasTrait(t), 1);
        Character(d).SetTrait(t, 7);
        EXPECT_EQ(Character(d).HasTrait(t), 1);
        Bytes world = c.SaveAndReadWorld();
        EXPECT_EQ(Differences(c.WorldAtLoad(), world), Span(c.Bonus(266 + t), 1));
        EXPECT_EQ(world.at(c.Bonus(266 + t)), 1);

        Character(d).SetTrait(t, 0);
        EXPECT_EQ(Character(d).HasTrait(t), 0);
        // Both saves are compared with the world as it was loaded, so this one byte went from 2 to
        // 1 in the first save and stands at 0 in the second.
        world = c.SaveAndReadWorld();
        EXPECT_EQ(Differences(c.WorldAtLoad(), world), Span(c.Bonus(266 + t), 1));
        EXPECT_EQ(world.at(c.Bonus(266 + t)), 0);
    }
}

TEST(Perks, OrdinalsAmongThePresentPerks) {
    struct Case {
        const char* what;
        std::map<int, std::int32_t> ranks;
        int n;
        int perk;
        std::int32_t rank;
    };
    // Ordinals count from 1 over the perks with a non-zero rank, in rising index order. With perks
    // 3 and 41 present, n = 2 gives 41 and n = 3 gives -1. A rank of -1 looks like a missing one
    // in GetNthPerkRank, and only FindNthPerk tells them apart.
    const Case cases[] = {
        {"no perk at all", {}, 1, -1, -1},
        {"n = 0", {{3, 1}}, 0, -1, -1},
        {"negative n", {{3, 1}}, -5, -1, -1},
        {"lowest n", {{3, 1}}, INT32_MIN, -1, -1},
        {"only perk 100", {{100, 2}}, 1, 100, 2},
        {"nothing after perk 100", {{100, 2}}, 2, -1, -1},
        {"first of two", {{3, 1}, {41, 2}}, 1, 3, 1},
        {"second of two", {{3, 1}, {41, 2}}, 2, 41, 2},
        {"beyond the last", {{3, 1}, {41, 2}}, 3, -1, -1},
        {"perk 0", {{0, 4}, {100, 1}}, 1, 0, 4},
        {"rank -1 is present", {{5, -1}, {6, 3}}, 2, 6, 3},
        {"rank -1 reads as missing", {{5, -1}}, 1, 5, -1},
        {"extreme ranks", {{7, INT32_MIN}, {8, INT32_MAX}}, 2, 8, INT32_MAX},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LoadedCharacter c(WithPerks(k.ranks));
        ASSERT_TRUE(c.Loaded());
        EXPECT_EQ(c.Char().FindNthPerk(k.n), k.perk);
        EXPECT_EQ(c.Char().GetNthPerkRank(k.n), k.rank);
    }
}

TEST(Perks, RemovingTheLastRankMovesLaterPerksUp) {
    LoadedCharacter c(WithPerks({{3, 1}, {41, 2}}));
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    // The argument is an ordinal, here perk 3. Its rank drops to 0, which takes it out of the
    // count, so perk 41 becomes the first.
    Character(d).RemovePerkRank(1);
    EXPECT_EQ(Character(d).FindNthPerk(1), 41);
    EXPECT_EQ(Character(d).FindNthPerk(2), -1);
    const Bytes world = c.SaveAndReadWorld();
    EXPECT_EQ(Differences(c.WorldAtLoad(), world), Span(PerkPlace(c, 3), 1));  // 1 -> 0
    EXPECT_EQ(LE32At(world, PerkPlace(c, 3)), 0);
}

TEST(Perks, RemovingANegativeRankLowersItFurther) {
    LoadedCharacter c(WithPerks({{5, -1}, {9, INT32_MIN}}));
    ASSERT_TRUE(c.Loaded());
    c.Char().RemovePerkRank(1);
    // Perk 5 is still present at rank -2, so ordinal 2 still means perk 9 after the first removal.
    c.Char().RemovePerkRank(2);
    EXPECT_EQ(c.Char().FindNthPerk(1), 5);
    const Bytes world = c.SaveAndReadWorld();
    EXPECT_EQ(LE32At(world, PerkPlace(c, 5)), -2);
    EXPECT_EQ(LE32At(world, PerkPlace(c, 9)), INT32_MAX);  // wraps
}

TEST(Perks, RemovingAMissingOrdinalChangesNothing) {
    LoadedCharacter c(WithPerks({{3, 1}, {41, 2}}));
    ASSERT_TRUE(c.Loaded());
    // Two perks are present, so 3 is the first ordinal past the end.
    for (const int n : {0, -1, 3, 101, INT32_MAX}) {
        c.Char().RemovePerkRank(n);
    }
    EXPECT_EQ(c.SaveAndReadWorld(), c.WorldAtLoad());
}

TEST(Perks, AddingARankTakesAPerkIndex) {
    LoadedCharacter c(WithPerks({{3, 1}, {41, 2}}));
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    // Unlike RemovePerkRank, this takes the perk's index. Perk 20 goes from rank 0 to 1 and so
    // slots in between 3 and 41.
    Character(d).AddPerkRank(20);
    EXPECT_EQ(Character(d).FindNthPerk(2), 20);
    EXPECT_EQ(Character(d).GetNthPerkRank(2), 1);
    EXPECT_EQ(Character(d).FindNthPerk(3), 41);
    Character(d).AddPerkRank(20);
    Character(d).AddPerkRank(100);
    EXPECT_EQ(Character(d).GetNthPerkRank(2), 2);
    EXPECT_EQ(Character(d).FindNthPerk(4), 100);

    const Bytes world = c.SaveAndReadWorld();
    // Ranks 0 to 2 and 0 to 1 differ only in the lowest byte of each little-endian number, hence
    // one place per perk, in rising order.
    std::vector<std::size_t> changed = Span(PerkPlace(c, 20), 1);
    changed.push_back(PerkPlace(c, 100));
    EXPECT_EQ(Differences(c.WorldAtLoad(), world), changed);
}

// Any stored rank becomes any wanted one in one write of its four bytes.
TEST(Perks, SetRankStoresTheRankWhateverItWas) {
    const std::int32_t ranks[] = {0, 1, -1, 250159330, -1897891292, INT32_MIN, INT32_MAX};
    for (const std::int32_t stored : ranks) {
        for (const std::int32_t wanted : ranks) {
            SCOPED_TRACE(testing::Message() << stored << " -> " << wanted);
            // With at most two perks present there is no ordinal 100, so the write below can only
            // succeed if 100 is taken as an index.
            LoadedCharacter c(WithPerks({{3, 1}, {100, stored}}));
            ASSERT_TRUE(c.Loaded());
            c.Char().SetPerkRank(100, wanted);
            const Bytes world = c.SaveAndReadWorld();
            EXPECT_EQ(LE32At(world, PerkPlace(c, 100)), wanted);
            // The number of changed bytes depends on the pair: 0 to 1 changes one, 0 to -1 all
            // four, and equal ranks none. So only the bounds are checked.
            for (const std::size_t at : Differences(c.WorldAtLoad(), world)) {
                EXPECT_GE(at, PerkPlace(c, 100));
                EXPECT_LT(at, PerkPlace(c, 100) + 4);
            }
        }
    }
}

TEST(PerkNames, ListAppendsAllHundredAndOne) {
    LoadedCharacter c(SampleCharacter());
    ASSERT_TRUE(c.Loaded());
    std::list<std::string> names{"a", "b", "c"};
    c.Char().ListPerkNames(names);
    ASSERT_EQ(names.size(), 3u + kPerks);
    auto name = names.begin();
    EXPECT_EQ(*name, "a");
    // The size assertion above keeps this step and the loop inside the list.
    std::advance(name, 3);
    for (int p = 0; p < kPerks; ++p, ++name) {
        EXPECT_EQ(*name, c.Char().GetPerkName(p)) << "perk " << p;
    }
}

TEST(PerkNames, HaveTheirExactSpelling) {
    LoadedCharacter c(SampleCharacter());
    ASSERT_TRUE(c.Loaded());
    // The list test only compares the names with GetPerkName; this one pins the text itself,
    // including both ends of the table.
    const std::map<int, std::string> spot{
        {0, "Awareness"}, {5, "Bonus Rate of Fire"}, {27, "Mr.Fixit"},      {30, "Heave Ho!"},
        {41, "Tag!"},     {42, "Mutate!"},           {57, "HtH Evade"},     {76, "Bend the Rules"},
        {86, "Stat!"},    {97, "Way of the Fruit"},  {100, "Divine Favor"},
    };
    for (const auto& [perk, name] : spot) {
        EXPECT_EQ(c.Char().GetPerkName(perk), name);
    }
}

}  // namespace
}  // namespace dravik::test
