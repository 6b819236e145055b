#pragma once

#include "character/Character.h"
#include "editor/EditSheet.h"
#include "savegame/FileLayer.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dravik::test {

// The sample character with an amount of its own in every number the Skills
// and Traits, Kills and Resistances pages show, so that no two fields of a
// page show the same number: a field that shows another field's accessor
// shows a wrong number. Slot 0 of the kill table stays 0.
RecordSpec DistinctCharacter();

// The edit sheet over a builder-made sample character, opened on one page,
// with what a page test needs: the page's controls by id, typing into them,
// and what reached the file after OK.
class PageFixture : public ::testing::Test {
protected:
    PageFixture();

    // Writes `character` as the savegame and opens the sheet with `page` in
    // front (its window made and loaded, the other pages' windows not).
    void Open(int page);
    // The steps of Open: the savegame written; the sheet made over the file
    // as it is, reading it through `fileLayer`; the sheet's window shown.
    void WriteSavegame();
    void MakeSheet(int page);
    void Show();
    const std::string& Path() const { return m_path; }
    CCharacterSave& Document() { return m_sheet->GetDocument(); }
    dravik::Character View() { return dravik::Character(Document()); }
    CDravikEditSheet& Sheet() { return *m_sheet; }

    // Controls of the page in front, by id, and what they show.
    ui::WindowHandle Control(int id) const;
    CSpinButtonCtrl* UpDown(int id) const;
    std::string Text(int id) const;
    bool IsChecked(int checkBoxId) const;
    // Sets a control's text as the program does (no typing).
    void SetText(int id, std::string_view text);

    // Replaces an edit's text by typing, as a user would (`text` not empty).
    void Type(int id, std::string_view text);
    void Clear(int id);
    void Click(int checkBoxId);
    // Clicks the tab of page `index`, as a user changes pages.
    void ClickTab(int index) { test::ClickTab(*m_sheet, index); }
    // Shows another page and then comes back to this one.
    void LeaveAndReturn();
    bool PressOk() { return m_sheet->PressButton(dravik::ui::kSheetOk); }

    // The savegame as a fresh document reads it from the file.
    std::unique_ptr<CCharacterSave> Reopen() const;
    // A number of the saved world data at the bonus block / kill table.
    std::int32_t SavedBonusInt(int offset) const;
    std::int32_t SavedKillSlot(int slot) const;

    TestApp app;
    RecordSpec character = DistinctCharacter();
    std::shared_ptr<IFileLayer> fileLayer = NativeFileLayer();

private:
    std::int32_t SavedInt(std::size_t offset) const;

    TempDir m_dir;
    std::string m_path;
    RecordLayout m_layout;
    int m_page = 0;
    std::unique_ptr<CDravikEditSheet> m_sheet;
};

}  // namespace dravik::test
