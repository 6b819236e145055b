// The Resistances page on the sample character: each of the fourteen edits
// shows and stores its own value, whatever the order of rows on screen.

#include "character/Character.h"
#include "tests/editor/PageFixture.h"
#include "ui/Controls.h"

#include <functional>
#include <iterator>
#include <set>

namespace {

using dravik::test::Focused;
using dravik::test::Key;
using dravik::test::PageFixture;
using dravik::test::Press;
using dravik::test::Strings;

constexpr int kPage = 3;

// Damage types as stored.
enum : int { kNormal, kEnergy, kFire, kGas, kExplosion, kElectric };

struct Field {
    const char* what;
    int edit;
    int upDown;
    std::function<std::int32_t(CCharacterSave&)> get;
};

std::function<std::int32_t(CCharacterSave&)> Threshold(int type) {
    return [type](CCharacterSave& document) {
        return dravik::Character(document).GetDamageThreshold(type);
    };
}
std::function<std::int32_t(CCharacterSave&)> Percent(int type) {
    return [type](CCharacterSave& document) {
        return dravik::Character(document).GetDamageResistance(type);
    };
}

const Field kFields[] = {
    {"normal threshold", 1023, 1123, Threshold(kNormal)},
    {"normal percent", 1047, 1115, Percent(kNormal)},
    {"fire threshold", 1027, 1125, Threshold(kFire)},
    {"fire percent", 1051, 1120, Percent(kFire)},
    {"gas threshold", 1029, 1126, Threshold(kGas)},
    {"gas percent", 1053, 1121, Percent(kGas)},
    {"explosion threshold", 1031, 1127, Threshold(kExplosion)},
    {"explosion percent", 1055, 1122, Percent(kExplosion)},
    {"energy threshold", 1025, 1124, Threshold(kEnergy)},
    {"energy percent", 1162, 1142, Percent(kEnergy)},
    {"electric threshold", 1032, 1130, Threshold(kElectric)},
    {"electric percent", 1056, 1131, Percent(kElectric)},
    {"radiation", 1057, 1128,
     [](CCharacterSave& d) {
         return dravik::Character(d).GetStatistic(dravik::Statistic::RadiationResistance);
     }},
    {"poison", 1059, 1129,
     [](CCharacterSave& d) {
         return dravik::Character(d).GetStatistic(dravik::Statistic::PoisonResistance);
     }},
};

class ResistancesPageTest : public PageFixture {
protected:
    void SetUp() override { Open(kPage); }
};

TEST_F(ResistancesPageTest, ShowsEachValueAsItsAccessorGivesIt) {
    std::set<std::string> shown;
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.what);
        shown.insert(Text(field.edit));
        EXPECT_EQ(Text(field.edit), std::to_string(field.get(Document())));
        CSpinButtonCtrl* upDown = UpDown(field.upDown);
        int lower = 0;
        int upper = 0;
        upDown->GetRange(lower, upper);
        EXPECT_EQ(lower, -16383);
        EXPECT_EQ(upper, 16383);
        EXPECT_EQ(upDown->GetBuddy(), Control(field.edit));
    }
    EXPECT_EQ(shown.size(), std::size(kFields))
        << "a field showing another field's value would go unnoticed";
}

TEST_F(ResistancesPageTest, EachEditReachesItsOwnValue) {
    // Distinct values, each percent above 100, the first above the up-down range.
    const auto typed = [](std::size_t i) { return i == 0 ? 20000 : 101 + 7 * int(i); };
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        Type(kFields[i].edit, std::to_string(typed(i)));
    }
    ASSERT_TRUE(PressOk());

    const auto saved = Reopen();
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(kFields[i].what);
        EXPECT_EQ(kFields[i].get(*saved), typed(i));
    }
}

TEST_F(ResistancesPageTest, AClearedFieldKeepsThePageAndStoresNothing) {
    const int normalThreshold = View().GetDamageThreshold(kNormal);
    Type(1023, "77");
    Clear(1032);  // electric threshold
    Clear(1056);  // electric percent, first of the page's fields

    EXPECT_FALSE(Sheet().SetActivePage(2));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Sheet().GetActiveIndex(), kPage);
    EXPECT_EQ(Focused(), Control(1056));
    EXPECT_EQ(View().GetDamageThreshold(kNormal), normalThreshold);
}

}  // namespace
