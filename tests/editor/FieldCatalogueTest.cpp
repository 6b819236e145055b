// The field catalogue's own promises: one row per key, and every row a page
// shows stands on that page once, with a control of its own.
#include "character/FieldCatalogue.h"
#include "editor/PageField.h"
#include "res/FieldControls.h"
#include "res/Resources.h"
#include "res/StatsPerksIds.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using dravik::FieldCatalogue;
using dravik::FieldRow;
using dravik::Page;

TEST(FieldCatalogue, KeysAreUniqueAndFoundAgain) {
    std::set<std::string> keys;
    for (const FieldRow& row : FieldCatalogue()) {
        EXPECT_TRUE(keys.insert(row.path).second) << row.path;
        EXPECT_EQ(dravik::FindField(row.path), &row) << row.path;
    }
    EXPECT_EQ(dravik::FindField("stats"), nullptr);
    EXPECT_EQ(dravik::FindField("kills.unused"), nullptr);
}

TEST(FieldCatalogue, EveryPageRowHasAControlOnExactlyOnePage) {
    std::map<int, std::set<int>> controlsOnPage;  // page -> controls and up-downs
    std::map<Page, std::size_t> rowsOnPage;
    for (const FieldRow& row : FieldCatalogue()) {
        const dravik::res::Controls controls = dravik::res::ControlsOf(row.field);
        if (row.page == Page::None) {
            EXPECT_EQ(controls.control, 0) << row.path;
            continue;
        }
        ++rowsOnPage[row.page];
        ASSERT_NE(controls.control, 0) << row.path;
        auto& used = controlsOnPage[int(row.page)];
        EXPECT_TRUE(used.insert(controls.control).second) << row.path;
        EXPECT_EQ(controls.upDown != 0, row.arrows.lower != row.arrows.upper) << row.path;
        if (controls.upDown != 0) {
            EXPECT_TRUE(used.insert(controls.upDown).second) << row.path;
        }
    }
    // The name is the Stats and Perks page's own field; every other row is
    // one of its page's fields, in a place no other takes.
    for (const auto& [page, count] : rowsOnPage) {
        const auto fields = dravik::editor::PageFields(page);
        EXPECT_EQ(fields.size() + (page == Page::StatsPerks ? 1 : 0), count);
        std::set<int> places;
        for (const auto& field : fields) {
            EXPECT_TRUE(places.insert(field.row->place).second) << field.row->path;
        }
    }
}

// The templates lay the fields out; the catalogue says which fields a page
// has. Each of a page's fields stands in its template as an edit (a check
// box for a flag) with its up-down right after it, the buddy it moves into,
// and the template has no edit or check box the catalogue does not know.
TEST(FieldCatalogue, EachPageTemplateHoldsItsFieldsAndNoOthers) {
    using dravik::ui::ControlKind;
    const std::pair<Page, int> pages[] = {
        {Page::StatsPerks, dravik::res::IDD_STATS_PERKS},
        {Page::SkillsTraits, dravik::res::IDD_SKILLS_TRAITS},
        {Page::Kills, dravik::res::IDD_KILLS},
        {Page::Resistances, dravik::res::IDD_RESISTANCES},
    };
    for (const auto& [page, templateId] : pages) {
        const dravik::ui::DialogTemplate* dialog = dravik::res::FindDialogTemplate(templateId);
        ASSERT_NE(dialog, nullptr) << templateId;
        const auto controls = dialog->controls;
        std::set<int> fieldControls;
        if (page == Page::StatsPerks) {
            fieldControls.insert(dravik::res::IDC_NAME);
        }
        for (const auto& field : dravik::editor::PageFields(page)) {
            SCOPED_TRACE(field.row->path);
            fieldControls.insert(field.control);
            const auto at = std::find_if(controls.begin(), controls.end(),
                                         [&](const auto& c) { return c.id == field.control; });
            ASSERT_NE(at, controls.end());
            EXPECT_EQ(at->kind, dravik::editor::IsCheckBox(field) ? ControlKind::CheckBox
                                                                  : ControlKind::Edit);
            if (field.upDown != 0) {
                ASSERT_NE(at + 1, controls.end());
                EXPECT_EQ((at + 1)->id, field.upDown);
                EXPECT_EQ((at + 1)->kind, ControlKind::UpDown);
            }
        }
        for (const auto& control : controls) {
            if (control.kind == ControlKind::Edit || control.kind == ControlKind::CheckBox) {
                EXPECT_TRUE(fieldControls.contains(control.id)) << templateId << ": " << control.id;
            }
        }
    }
}

// Whatever their order in the table, a field never commits before one it
// depends on: the primaries before every other number, a tag before its
// skill.
TEST(FieldCatalogue, StagesPutWhatOthersDependOnFirst) {
    for (const FieldRow& row : FieldCatalogue()) {
        if (row.field.kind == dravik::FieldKind::Tag) {
            EXPECT_LT(row.stage,
                      dravik::FindField(row.path.substr(0, row.path.rfind('.')) + ".value")->stage);
        }
        const bool primary = row.path == "stats.strength" || row.path == "stats.perception" ||
                             row.path == "stats.endurance" || row.path == "stats.charisma" ||
                             row.path == "stats.intelligence" || row.path == "stats.agility" ||
                             row.path == "stats.luck";
        EXPECT_EQ(row.stage == dravik::Stage::Primary, primary) << row.path;
    }
}

}  // namespace
