// Kill counters: plain stored numbers; slot 41 is carried through untouched.
#include "character/Character.h"
#include "tests/character/LoadedCharacter.h"
#include <gtest/gtest.h>

namespace dravik::test {
namespace {

constexpr int kSlots = kKillSlotCount;
constexpr int kUntouched = kUnusedKillSlot;

TEST(Kills, ReadBackEveryValueInEveryEditedSlot) {
    LoadedCharacter c(SampleCharacter());
    ASSERT_TRUE(c.Loaded());
    for (int k = 0; k < kSlots; ++k) {
        if (k == kUntouched) {
            continue;
        }
        // Sample counters follow (k * 7) % 23, so neighbours differ: slot 3 holds 21, slot 4 holds
        // 5. A getter reading one slot off would show here.
        EXPECT_EQ(c.Char().GetKills(k), (k * 7) % 23) << "slot " << k;
        for (const std::int32_t v : kEdgeValues) {
            c.Char().SetKills(k, v);
            EXPECT_EQ(c.Char().GetKills(k), v) << "slot " << k;
        }
    }
}

TEST(Kills, WriteChangesOnlyItsSlot) {
    LoadedCharacter c(SampleCharacter());
    ASSERT_TRUE(c.Loaded());
    Bytes before = c.WorldAtLoad();
    for (int k = 0; k < kSlots; ++k) {
        if (k == kUntouched) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "slot " << k);
        // Each byte gains 1, or 2 with a carry, so all four must change. The unsigned sum wraps
        // where a signed one would overflow.
        c.Char().SetKills(k, std::int32_t(std::uint32_t(c.Char().GetKills(k)) + 0x01010101u));
        const Bytes after = c.SaveAndReadWorld();
        EXPECT_EQ(Differences(before, after), Span(c.Kill(k), 4));
        // The next pass compares with this save, so earlier slots' edits stay out of its
        // differences.
        before = after;
    }
}

TEST(Kills, SlotFortyOneIsNeverReadOrWritten) {
    LoadedCharacter c(SampleCharacter());  // slot 41 holds 0x5A5A5A5A
    ASSERT_TRUE(c.Loaded());
    EXPECT_EQ(c.Char().GetKills(kUntouched), 0);
    c.Char().SetKills(kUntouched, 7);
    // Both neighbours are written too, so a write spilling over into slot 41 would show in the raw
    // bytes.
    c.Char().SetKills(40, -1);
    c.Char().SetKills(42, INT32_MAX);
    c.SaveAndReadWorld();
    c.Char().SetKills(kUntouched, INT32_MIN);
    const Bytes world = c.SaveAndReadWorld();
    // Read from the file, because GetKills answers 0 for this slot whatever it holds.
    EXPECT_EQ(LE32At(world, c.Kill(kUntouched)), 0x5A5A5A5A);
    EXPECT_EQ(Character(*c.Reopen()).GetKills(42), INT32_MAX);
}

TEST(Kills, AnEmptyTableReadsZeroEverywhere) {
    LoadedCharacter c(RecordSpec{});
    ASSERT_TRUE(c.Loaded());
    for (int k = 0; k < kSlots; ++k) {
        EXPECT_EQ(c.Char().GetKills(k), 0) << "slot " << k;
    }
}

}  // namespace
}  // namespace dravik::test
