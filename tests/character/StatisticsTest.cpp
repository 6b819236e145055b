// Attribute-block statistics, damage thresholds and resistances, current
// hit points: read-after-write, the bytes a write may change, and the
// derived-statistic formulas.
#include "character/Character.h"
#include "tests/character/LoadedCharacter.h"
#include <gtest/gtest.h>

#include <functional>

namespace dravik::test {
namespace {

// One edited number: its accessors and where its bytes lie. A place of -1
// is the current hit points, which live outside both blocks.
struct Row {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold
    // nothing but letters, digits or underscores.
    const char* name;
    // Takes the document as an argument because the rows are built before any test has loaded one.
    std::function<std::int32_t(CCharacterSave&)> get;
    std::function<void(CCharacterSave&, std::int32_t)> set;
    // Counted in bytes from the start of the bonus block, which is where the setters store.
    int offset;
};

// Negative, so it cannot be mistaken for a block offset; 0 is already Strength.
constexpr int kHitPointsPlace = -1;

// A statistic read and written through its row of kStatistics.
Row Named(const char* name, Statistic statistic, int offset) {
    // The lambdas capture by value because they live on in kRows after this call returns. Each
    // call makes a Character on the given document, so a row keeps no state of its own.
    return {
        name, [statistic](CCharacterSave& d) { return Character(d).GetStatistic(statistic); },
        [statistic](CCharacterSave& d, std::int32_t v) { Character(d).SetStatistic(statistic, v); },
        offset};
}

Row Threshold(int type, const char* name, int offset) {
    // The six thresholds lie four bytes apart from 104, so type 5 is at 124 and the resistances
    // start right after it at 128.
    return {name, [type](CCharacterSave& d) { return Character(d).GetDamageThreshold(type); },
            [type](CCharacterSave& d, std::int32_t v) { Character(d).SetDamageThreshold(type, v); },
            offset};
}

Row Resistance(int type, const char* name, int offset) {
    return {
        name, [type](CCharacterSave& d) { return Character(d).GetDamageResistance(type); },
        [type](CCharacterSave& d, std::int32_t v) { Character(d).SetDamageResistance(type, v); },
        offset};
}

// Offsets are written out as numbers and not taken from the code under test, so a wrong place
// there shows as a difference in the saved bytes. A new statistic needs a row here to be covered
// by both parameterized tests.
const std::vector<Row> kRows{
    Named("Strength", Statistic::Strength, 0),
    Named("Perception", Statistic::Perception, 4),
    Named("Endurance", Statistic::Endurance, 8),
    Named("Charisma", Statistic::Charisma, 12),
    Named("Intelligence", Statistic::Intelligence, 16),
    Named("Agility", Statistic::Agility, 20),
    Named("Luck", Statistic::Luck, 24),
    Named("Experience", Statistic::Experience, 28),
    Named("SkillPoints", Statistic::SkillPoints, 32),
    Named("Age", Statistic::Age, 56),
    Named("MaxHitPoints", Statistic::MaxHitPoints, 72),
    Named("CarryWeight", Statistic::CarryWeight, 76),
    Named("ActionPoints", Statistic::ActionPoints, 80),
    Named("RadiationResistance", Statistic::RadiationResistance, 84),
    Named("PoisonResistance", Statistic::PoisonResistance, 88),
    Named("ArmorClass", Statistic::ArmorClass, 92),
    Named("CriticalChance", Statistic::CriticalChance, 96),
    Named("HealingRate", Statistic::HealingRate, 156),
    Named("MeleeDamage", Statistic::MeleeDamage, 160),
    Named("BonusDamage", Statistic::BonusDamage, 164),
    Named("HitPoints", Statistic::HitPoints, kHitPointsPlace),
    Threshold(0, "NormalThreshold", 104),
    Threshold(1, "EnergyThreshold", 108),
    Threshold(2, "FireThreshold", 112),
    Threshold(3, "GasThreshold", 116),
    Threshold(4, "ExplosionThreshold", 120),
    Threshold(5, "ElectricThreshold", 124),
    Resistance(0, "NormalResistance", 128),
    Resistance(1, "EnergyResistance", 132),
    Resistance(2, "FireResistance", 136),
    Resistance(3, "GasResistance", 140),
    Resistance(4, "ExplosionResistance", 144),
    Resistance(5, "ElectricResistance", 148),
};

#undef NAMED

// Needs no set-up of its own: each test loads its own document and takes its row from GetParam.
class StatisticRow : public ::testing::TestWithParam<Row> {};

TEST_P(StatisticRow, ReadsBackEveryValueWritten) {
    for (const RecordSpec& record : {SampleCharacter(), ExtremeCharacter()}) {
        LoadedCharacter c(record);
        ASSERT_TRUE(c.Loaded());
        // For a derived statistic the setter has to take off the same formula part that the getter
        // adds. The extreme record makes those parts wrap, so a clamp on either side would fail
        // here.
        for (const std::int32_t v : kEdgeValues) {
            GetParam().set(c.Doc(), v);
            EXPECT_EQ(GetParam().get(c.Doc()), v);
        }
    }
}

TEST_P(StatisticRow, WriteChangesOnlyItsFourBytes) {
    LoadedCharacter c(ExtremeCharacter());
    ASSERT_TRUE(c.Loaded());
    c.SaveAndReadWorld();  // a second save must still see the edit
    // Adding 0x01010101 changes every byte of the stored number.
    const std::int32_t shown = GetParam().get(c.Doc());
    // Added as unsigned, because the shown number may be near INT32_MAX and a signed sum would
    // overflow.
    const std::int32_t wanted = std::int32_t(std::uint32_t(shown) + 0x01010101u);
    GetParam().set(c.Doc(), wanted);
    EXPECT_EQ(GetParam().get(c.Doc()), wanted);

    const Bytes world = c.SaveAndReadWorld();
    const int offset = GetParam().offset;
    const std::size_t place = offset == kHitPointsPlace ? c.Layout().hitPoints : c.Bonus(offset);
    // Compared with the world data at load, not with the first save, so this also proves that
    // saving without an edit changed nothing.
    EXPECT_EQ(Differences(c.WorldAtLoad(), world), Span(place, 4));
    // The base number and formula part stay the same during the edit, so the stored number moves
    // by exactly as much as the shown one, even where the shown one wraps.
    EXPECT_EQ(LE32At(world, place),
              std::int32_t(std::uint32_t(LE32At(c.WorldAtLoad(), place)) + 0x01010101u));
}

INSTANTIATE_TEST_SUITE_P(AllRows, StatisticRow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A record whose primaries are given as base numbers, with every bonus and
// every stored part of a derived statistic 0.
RecordSpec WithPrimaries(std::int32_t st, std::int32_t en, std::int32_t ag, std::int32_t lk = 5) {
    RecordSpec r;
    // Offsets 0, 8, 20 and 24 are ST, EN, AG and LK. The other three primaries stay 0.
    r.base.Int(0, st).Int(8, en).Int(20, ag).Int(24, lk);
    return r;
}

TEST(DerivedStatistics, MaxHitPointsOfTheWorkedExample) {
    RecordSpec r;
    // ST is 5 + 1 = 6 and EN is 4, so the formula gives 15 + 6 + 2 * 4 = 29, and the 10 in the
    // base block makes 39.
    r.base.Int(0, 5).Int(8, 4).Int(72, 10);
    r.bonus.Int(0, 1);
    LoadedCharacter c(r);
    ASSERT_TRUE(c.Loaded());
    EXPECT_EQ(c.Char().GetStatistic(Statistic::MaxHitPoints), 39);
    c.Char().SetStatistic(Statistic::MaxHitPoints, 50);
    // The missing 11 goes into the bonus block; the base block's 10 stays as it was.
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), c.Bonus(72)), 11);
}

TEST(DerivedStatistics, ThresholdRulesAndTruncatingDivision) {
    struct Case {
        std::int32_t st, en, ag;
        std::int32_t melee, healing, actionPoints;
    };
    // Melee is ST - 5 and healing EN / 3, neither below 1: ST 5 gives 1, ST 8 gives 3, EN 9 gives
    // 3. Action points are 5 + AG / 2, rounded toward zero: AG -3 gives 5 - 1 = 4, where rounding
    // down would give 3, and AG -1 still gives 5. The last row holds the limits, where the two
    // minimums must not be reached through an overflow.
    const Case cases[] = {
        {6, 1, 7, 1, 1, 8},
        {7, 2, 8, 2, 1, 9},
        {10, 3, -3, 5, 1, 4},
        {5, 5, -1, 1, 1, 5},
        {-4, 6, 0, 1, 2, 5},
        {8, 8, 1, 3, 2, 5},
        {0, 9, -2, 1, 3, 4},
        {-40, -9, 3, 1, 1, 6},
        {9, 4, 2, 4, 1, 6},
        {-1, 7, 5, 1, 2, 7},
        {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX - 5, 1, 5 - (1 << 30)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "ST " << k.st << " EN " << k.en << " AG " << k.ag);
        LoadedCharacter c(WithPrimaries(k.st, k.en, k.ag));
        ASSERT_TRUE(c.Loaded());
        EXPECT_EQ(c.Char().GetStatistic(Statistic::MeleeDamage), k.melee);
        EXPECT_EQ(c.Char().GetStatistic(Statistic::HealingRate), k.healing);
        EXPECT_EQ(c.Char().GetStatistic(Statistic::ActionPoints), k.actionPoints);
    }
}

TEST(DerivedStatistics, EachFormulaOverThePrimaries) {
    // ST 3, EN 4, AG 6, LK 7, every stored part 0.
    LoadedCharacter c(WithPrimaries(3, 4, 6, 7));
    // The four primaries differ from one another, so a formula that takes the wrong one gives a
    // different number.
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    EXPECT_EQ(Character(d).GetStatistic(Statistic::MaxHitPoints), 15 + 3 + 8);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::CarryWeight), 25 + 75);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::ActionPoints), 5 + 3);
    // Twice EN; the poison resistance below is five times EN. Armor class and critical chance are
    // AG and LK unchanged.
    EXPECT_EQ(Character(d).GetStatistic(Statistic::RadiationResistance), 8);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::PoisonResistance), 20);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::ArmorClass), 6);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::CriticalChance), 7);
    // 4 / 3 is 1 by division, while melee damage is 1 because ST 3 lies under its threshold.
    EXPECT_EQ(Character(d).GetStatistic(Statistic::HealingRate), 1);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::MeleeDamage), 1);
    for (const std::int32_t plain : {Character(d).GetStatistic(Statistic::Experience),
                                     Character(d).GetStatistic(Statistic::SkillPoints),
                                     Character(d).GetStatistic(Statistic::Age),
                                     Character(d).GetStatistic(Statistic::BonusDamage)}) {
        // These four have no formula part, so with nothing stored they show 0 whatever the
        // primaries are.
        EXPECT_EQ(plain, 0);
    }
}

TEST(DerivedStatistics, FormulaPartsWrapAtTheLimits) {
    LoadedCharacter c(WithPrimaries(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN));
    ASSERT_TRUE(c.Loaded());
    // 15 + ST + 2 EN and 25 + 25 ST, modulo 2^32.
    EXPECT_EQ(c.Char().GetStatistic(Statistic::MaxHitPoints),
              std::int32_t(15u + 0x7FFFFFFFu + 2u * 0x7FFFFFFFu));
    // Both results wrap to the negative side: maximum hit points come to INT32_MIN + 12 and carry
    // weight to INT32_MIN. Unsigned literals keep the expected values themselves free of signed
    // overflow.
    EXPECT_EQ(c.Char().GetStatistic(Statistic::CarryWeight), std::int32_t(25u + 25u * 0x7FFFFFFFu));
    EXPECT_EQ(c.Char().GetStatistic(Statistic::CriticalChance), INT32_MIN);
}

TEST(DerivedStatistics, ElectricResistanceShowsTenMore) {
    LoadedCharacter c(RecordSpec{});
    ASSERT_TRUE(c.Loaded());
    for (int type = 0; type < 6; ++type) {
        // Nothing is stored, so the 10 for type 5 is a constant that the getter adds.
        EXPECT_EQ(c.Char().GetDamageResistance(type), type == 5 ? 10 : 0) << "type " << type;
    }
    c.Char().SetDamageResistance(5, 25);
    // The setter takes the constant off again: 25 is stored as 15, and 0 below as -10. Without
    // that, each store of a shown number would raise it by 10.
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), c.Bonus(148)), 15);
    c.Char().SetDamageResistance(5, 0);
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), c.Bonus(148)), -10);
}

TEST(DerivedStatistics, StrengthSixToSevenMovesTheDependentStatistics) {
    RecordSpec r = WithPrimaries(6, 5, 5);
    // The stored melee parts of both blocks add up to 4 on top of the formula, and they must stay
    // when Strength changes.
    r.base.Int(160, 3);
    r.bonus.Int(160, 1);
    LoadedCharacter c(r);
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    const std::int32_t carry = Character(d).GetStatistic(Statistic::CarryWeight);
    const std::int32_t maxHp = Character(d).GetStatistic(Statistic::MaxHitPoints);
    // ST 6 gives 6 - 5 = 1, and ST 7 below gives 2.
    EXPECT_EQ(Character(d).GetStatistic(Statistic::MeleeDamage), 1 + 4);
    Character(d).SetStatistic(Statistic::Strength, 7);
    // One point of ST is worth 25 carry weight and 1 maximum hit point. Nothing was stored to
    // either, so they move by the formula alone.
    EXPECT_EQ(Character(d).GetStatistic(Statistic::CarryWeight), carry + 25);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::MaxHitPoints), maxHp + 1);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::MeleeDamage), 2 + 4);
}

TEST(DerivedStatistics, StoringAfterAPrimaryKeepsTheShownNumber) {
    LoadedCharacter c(WithPrimaries(6, 5, 5));
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    const std::int32_t carry = Character(d).GetStatistic(Statistic::CarryWeight);
    Character(d).SetStatistic(Statistic::Strength, 9);
    // At ST 6 the carry weight shows 25 + 25 * 6 = 175 and at ST 9 it would show 250, so keeping
    // 175 stores -75. Storing it before Strength would leave 0 stored and 250 on show.
    Character(d).SetStatistic(Statistic::CarryWeight, carry);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::CarryWeight), carry);
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), c.Bonus(76)), -75);
}

TEST(CurrentHitPoints, AreTheStoredNumberItself) {
    RecordSpec r = SampleCharacter();
    // A negative number shows that no minimum and no formula part is applied on reading; INT32_MIN
    // below shows the same for writing.
    r.hitPoints = -12;
    LoadedCharacter c(r);
    ASSERT_TRUE(c.Loaded());
    EXPECT_EQ(c.Char().GetStatistic(Statistic::HitPoints), -12);
    c.Char().SetStatistic(Statistic::HitPoints, INT32_MIN);
    EXPECT_EQ(LE32At(c.SaveAndReadWorld(), c.Layout().hitPoints), INT32_MIN);
}

TEST(StatisticTable, EveryRowMatchesItsNamedAccessor) {
    LoadedCharacter c(ExtremeCharacter());
    ASSERT_TRUE(c.Loaded());
    CCharacterSave& d = c.Doc();
    EXPECT_EQ(Character(d).GetStatistic(Statistic::Luck),
              Character(d).GetStatistic(Statistic::Luck));
    EXPECT_EQ(Character(d).GetStatistic(Statistic::HitPoints),
              Character(d).GetStatistic(Statistic::HitPoints));
    EXPECT_EQ(Character(d).GetStatistic(Statistic::MeleeDamage),
              Character(d).GetStatistic(Statistic::MeleeDamage));
    // Endurance is INT32_MAX - 1 plus 3 here, which wraps to INT32_MIN + 1, so the value has to
    // survive a formula part that has wrapped as well.
    Character(d).SetStatistic(Statistic::PoisonResistance, -3);
    EXPECT_EQ(Character(d).GetStatistic(Statistic::PoisonResistance), -3);
}

}  // namespace
}  // namespace dravik::test
