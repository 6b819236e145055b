// Every up-down control of every page, from the field catalogue: each row
// with arrows has its up-down on its page, stepping in the row's range and
// bound to the row's edit.

#include "character/FieldCatalogue.h"
#include "res/FieldControls.h"
#include "tests/editor/PageFixture.h"
#include "ui/Controls.h"

#include <ostream>
#include <string>

namespace {

using dravik::FieldRow;
using dravik::Page;

struct PageCase {
    const char* name;
    Page page;
    int index;    // in the sheet
    int upDowns;  // how many the page has
};
void PrintTo(const PageCase& page, std::ostream* out) {
    *out << page.name;
}

class UpDownsTest : public dravik::test::PageFixture,
                    public ::testing::WithParamInterface<PageCase> {};

TEST_P(UpDownsTest, StepInTheirRowsRangeBesideTheirRowsEdit) {
    const PageCase& page = GetParam();
    Open(page.index);
    int seen = 0;
    for (const FieldRow& row : dravik::FieldCatalogue()) {
        if (row.page != page.page || row.arrows.lower == row.arrows.upper) {
            continue;
        }
        SCOPED_TRACE(row.path);
        const dravik::res::Controls ids = dravik::res::ControlsOf(row.field);
        CSpinButtonCtrl* upDown = UpDown(ids.upDown);
        ASSERT_NE(upDown, nullptr);
        int lower = 0;
        int upper = 0;
        upDown->GetRange(lower, upper);
        EXPECT_EQ(lower, row.arrows.lower);
        EXPECT_EQ(upper, row.arrows.upper);
        EXPECT_EQ(upDown->GetBuddy(), Control(ids.control));
        ++seen;
    }
    EXPECT_EQ(seen, page.upDowns);
}

INSTANTIATE_TEST_SUITE_P(Pages, UpDownsTest,
                         ::testing::Values(PageCase{"StatsPerks", Page::StatsPerks, 0, 18},
                                           PageCase{"SkillsTraits", Page::SkillsTraits, 1, 18},
                                           PageCase{"Kills", Page::Kills, 2, 43},
                                           PageCase{"Resistances", Page::Resistances, 3, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
