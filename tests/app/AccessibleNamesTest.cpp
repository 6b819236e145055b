// What a screen reader hears in every window: each control that Tab stops at
// has a name, and not the text it shows; a field is named by its label in
// the field catalogue, a "Tag" box by its skill, a list or combo box by its
// group's title.

#include "app/AboutDlg.h"
#include "app/DravikDlg.h"
#include "character/CharacterTables.h"
#include "character/FieldCatalogue.h"
#include "editor/EditSheet.h"
#include "res/FieldControls.h"
#include "res/Resources.h"
#include "res/StatsPerksIds.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "tests/ui/ScreenReader.h"
#include "ui/ControlState.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace dravik::test;
using dravik::ui::WindowHandle;

// Walks the tab stops of the picker, the About box and the edit sheet's pages and compares their
// accessible names with what they show. The fixture does the walking and counting; the tests
// create a window, make it active, run the walk, then check particular names by control id. The
// sheet is a fixture member because the walk reads tab titles from it.
class AccessibleNamesTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the printed counts cover one test,
    // not the whole suite.
    ~AccessibleNamesTest() override {
        std::printf("%d tab stops, %d without a name or named by what they show\n", m_stops,
                    m_unnamed);
    }
    // Every control Tab stops at in `window`, as it shows now.
    void ExpectEveryTabStopNamed(WindowHandle window, const std::string& where) {
        for (WindowHandle control : TabStops(window)) {
            ++m_stops;
            // The row of page tabs is judged by its tab titles instead of a name of its own. This
            // dereferences sheet, so a window with such a row may be walked only after sheet is
            // set.
            if (IsPageTabList(control)) {
                for (int tab = 0; tab < TabCount(*sheet); ++tab) {
                    EXPECT_FALSE(TabText(*sheet, tab).empty()) << where << ": tab " << tab;
                }
                continue;
            }
            const std::string name = AccessibleName(control);
            const std::string shown = dravik::ui::backend::ControlText(control);
            // A button may be named by its own caption, as "Change..." is. For other controls an
            // equal name and text fails: an edit showing "Ann" and named "Ann" would not tell the
            // user which field it is.
            const bool named = !name.empty() && (IsButton(control) || name != shown);
            m_unnamed += named ? 0 : 1;
            EXPECT_TRUE(named) << where << ": a control named \"" << name << "\" shows \"" << shown
                               << "\"";
        }
    }
    // A missing control yields a text with its id, so the caller's comparison fails readably
    // instead of dereferencing null.
    std::string NameOf(CWnd& window, int id) {
        CWnd* control = window.GetDlgItem(id);
        return control ? AccessibleName(control->GetSafeHwnd())
                       : "(no control " + std::to_string(id) + ")";
    }

    TestApp app;
    TempDir dir;
    // Declared after app and dir, so it is destroyed before them, while the application object and
    // the savegame's folder still exist.
    std::unique_ptr<CDravikEditSheet> sheet;

private:
    int m_stops = 0;
    int m_unnamed = 0;
};

TEST_F(AccessibleNamesTest, PickerAndAbout) {
    CDravikDlg picker;
    ASSERT_TRUE(picker.Create());
    ASSERT_TRUE(ShowActive(picker.GetSafeHwnd()));
    ExpectEveryTabStopNamed(picker.GetSafeHwnd(), "picker");
    EXPECT_EQ(NameOf(picker, dravik::res::IDC_SAVEGAME_LIST), "Select Savegame:");
    EXPECT_EQ(NameOf(picker, dravik::res::IDC_GAME_PATH), "Game Path:");
    EXPECT_EQ(NameOf(picker, dravik::res::IDC_CHANGE_PATH), "Change...");
    picker.DestroyWindow();

    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    ASSERT_TRUE(ShowActive(about.GetSafeHwnd()));
    ExpectEveryTabStopNamed(about.GetSafeHwnd(), "About");
    EXPECT_EQ(NameOf(about, dravik::res::IDC_README), "README");
}

TEST_F(AccessibleNamesTest, EveryPageOfTheSheet) {
    const std::string path = dir.File("Ann.sav");
    WriteFile(path, BuildSavegame(SampleCharacter("Ann")));
    sheet = std::make_unique<CDravikEditSheet>(path, path);
    ASSERT_TRUE(sheet->Create());
    ASSERT_TRUE(ShowActive(sheet->GetSafeHwnd()));
    for (int page = 0; page < TabCount(*sheet); ++page) {
        ClickTab(*sheet, page);
        // The checks below use the active page, so a tab click that did not switch pages must stop
        // the test here.
        ASSERT_EQ(CurrentTab(*sheet), page);
        ExpectEveryTabStopNamed(sheet->GetSafeHwnd(), TabText(*sheet, page));

        CWnd& shown = *sheet->GetActivePage();
        for (const dravik::FieldRow& row : dravik::FieldCatalogue()) {
            // Catalogue pages count from 1 and tabs from 0: on tab 0 only rows with page 1 are
            // checked.
            if (static_cast<int>(row.page) != page + 1) {
                continue;
            }
            SCOPED_TRACE(row.path);
            // Which table this indexes depends on the field's kind: kSkills for tags, kDamageTypes
            // for thresholds and resistances. Other kinds keep the row's label and do not use it.
            const int i = row.field.index;
            std::string expected(row.label);
            if (row.field.kind == dravik::FieldKind::Tag) {
                expected = "Tag " + std::string(dravik::kSkills[i].name);
            } else if (row.field.kind == dravik::FieldKind::DamageThreshold) {
                expected = std::string(dravik::kDamageTypes[i].name) + " threshold";
            } else if (row.field.kind == dravik::FieldKind::DamageResistance) {
                expected = std::string(dravik::kDamageTypes[i].name) + " resistance";
            }
            EXPECT_EQ(NameOf(shown, dravik::res::ControlsOf(row.field).control), expected);
        }
        if (page == 0) {
            EXPECT_EQ(NameOf(shown, dravik::res::IDC_PERK_LIST), "Perks:");
            EXPECT_EQ(NameOf(shown, dravik::res::IDC_PERK_COMBO), "Add/Delete Perk:");
        }
    }
}

}  // namespace
