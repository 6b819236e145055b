// The Resistances page on the sample character: each of the fourteen edits
// shows and stores its own value, whatever the order of rows on screen.

#include "character/Character.h"
#include "res/ResistancesIds.h"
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

// The sheet counts its pages from 0, so this is the fourth.
constexpr int kPage = 3;

using dravik::DamageType;
using dravik::res::ResistanceRowOf;

// Ties an edit to the accessor whose value it must show. The accessor takes the document as an
// argument, so one row serves both the sheet's document and the one reopened from the file.
struct Field {
    const char* what;
    int edit;
    std::function<std::int32_t(CCharacterSave&)> get;
};

// The lambda captures the type by value, because kFields keeps it long after this function has
// returned.
Field Threshold(const char* what, DamageType type) {
    return {what, ResistanceRowOf(type).thresholdEdit, [type](CCharacterSave& document) {
                return dravik::Character(document).GetDamageThreshold(int(type));
            }};
}
Field Percent(const char* what, DamageType type) {
    return {what, ResistanceRowOf(type).percentEdit, [type](CCharacterSave& document) {
                return dravik::Character(document).GetDamageResistance(int(type));
            }};
}
// Radiation and poison have a single edit each and are read as statistics, not by damage type.
Field Statistic(const char* what, int edit, dravik::Statistic statistic) {
    return {what, edit, [statistic](CCharacterSave& document) {
                return dravik::Character(document).GetStatistic(statistic);
            }};
}

// In the order of rows on screen.
const Field kFields[] = {
    Threshold("normal threshold", DamageType::Normal),
    Percent("normal percent", DamageType::Normal),
    Threshold("fire threshold", DamageType::Fire),
    Percent("fire percent", DamageType::Fire),
    Threshold("gas threshold", DamageType::Gas),
    Percent("gas percent", DamageType::Gas),
    Threshold("explosion threshold", DamageType::Explosion),
    Percent("explosion percent", DamageType::Explosion),
    Threshold("energy threshold", DamageType::Energy),
    Percent("energy percent", DamageType::Energy),
    Threshold("electric threshold", DamageType::Electric),
    Percent("electric percent", DamageType::Electric),
    Statistic("radiation", dravik::res::IDC_RADIATION, dravik::Statistic::RadiationResistance),
    Statistic("poison", dravik::res::IDC_POISON, dravik::Statistic::PoisonResistance),
};

class ResistancesPageTest : public PageFixture {
protected:
    // Each test gets a new fixture, so values typed in one test never reach the next.
    void SetUp() override { Open(kPage); }
};

// The up-downs beside the edits: UpDownsTest.cpp.
TEST_F(ResistancesPageTest, ShowsEachValueAsItsAccessorGivesIt) {
    std::set<std::string> shown;
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.what);
        shown.insert(Text(field.edit));
        EXPECT_EQ(Text(field.edit), std::to_string(field.get(Document())));
    }
    // Comparing with the accessor cannot tell two fields apart if both hold the same number. Each
    // repeated text leaves the set one short of the fourteen fields.
    EXPECT_EQ(shown.size(), std::size(kFields))
        << "a field showing another field's value would go unnoticed";
}

TEST_F(ResistancesPageTest, EachEditReachesItsOwnValue) {
    // Distinct values, each percent above 100, the first above the up-down range.
    const auto typed = [](std::size_t i) { return i == 0 ? 20000 : 101 + 7 * int(i); };
    // Field 1 gets 108 and field 13 gets 192. All fields are filled before OK, so an edit that
    // writes into another field's value leaves a wrong number behind for the check below.
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        Type(kFields[i].edit, std::to_string(typed(i)));
    }
    ASSERT_TRUE(PressOk());

    // A new document loaded from the file shows what was saved, not what the sheet still holds in
    // memory.
    const auto saved = Reopen();
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(kFields[i].what);
        EXPECT_EQ(kFields[i].get(*saved), typed(i));
    }
}

TEST_F(ResistancesPageTest, AClearedFieldKeepsThePageAndStoresNothing) {
    const auto& normal = ResistanceRowOf(DamageType::Normal);
    const auto& electric = ResistanceRowOf(DamageType::Electric);
    // Read before typing, as the value that must survive the refused page change.
    const int normalThreshold = View().GetDamageThreshold(int(DamageType::Normal));
    // A valid entry beside the cleared ones: one refused field must keep the whole page from being
    // stored.
    Type(normal.thresholdEdit, "77");
    Clear(electric.thresholdEdit);
    Clear(electric.percentEdit);  // first of the page's fields

    EXPECT_FALSE(Sheet().SetActivePage(2));

    // Two fields are empty, yet only one message appears, because checking stops at the first
    // refused field.
    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Sheet().GetActiveIndex(), kPage);
    // The threshold comes before the percent on screen, so this shows that focus does not follow
    // the screen order.
    EXPECT_EQ(Focused(), Control(electric.percentEdit));
    EXPECT_EQ(View().GetDamageThreshold(int(DamageType::Normal)), normalThreshold);
}

}  // namespace
