/*
 * Builds a savegame from a character record, opens the edit sheet on that file and drives the
 * controls of the page in front, then reads back what reached the file. WriteSavegame also fills
 * m_layout, which SavedBonusInt and SavedKillSlot need to find their numbers, so it must run
 * before them. MakeSheet must precede Show and every control helper, because they all go through
 * m_sheet.
 */
#include "tests/editor/PageFixture.h"

#include "character/CharacterTables.h"
#include "ui/ControlState.h"
#include "ui/Controls.h"

#include <string>

namespace dravik::test {

RecordSpec DistinctCharacter() {
    RecordSpec r = SampleCharacter("Ann");
    for (int type = 0; type < kDamageTypeCount; ++type) {
        // Ten and twenty apart: the base block adds less than that.
        r.bonus.Int(kDamageTypes[type].thresholdOffset, 30 + 10 * type);
        // Type 1 gets threshold 40 and resistance 120. With up to seven types the thresholds stay
        // below 100 and the resistances below 300, clear of the two statistics set next.
        r.bonus.Int(kDamageTypes[type].resistanceOffset, 100 + 20 * type);
    }
    r.bonus.Int(StatisticAt(Statistic::RadiationResistance).offset, 300);
    r.bonus.Int(StatisticAt(Statistic::PoisonResistance).offset, 400);
    // Hundreds apart: a skill's formula and tag add less than 100.
    for (int skill = 0; skill < kSkillCount; ++skill) {
        r.bonus.Int(kSkillOffset + 4 * skill, 100 * (skill + 1));
    }
    // Slot 1 holds 213 and slot 2 holds 226. The unused slot keeps the sample's value.
    for (int slot = 1; slot < kKillSlots; ++slot) {
        if (slot != kUnusedKillSlot) {
            r.kills[slot] = 200 + 13 * slot;
        }
    }
    // The Kills page test steps down from this 0 to reach -2.
    r.kills[0] = 0;
    return r;
}

PageFixture::PageFixture() : m_path(m_dir.File("Ann.sav")) {}

void PageFixture::Open(int page) {
    WriteSavegame();
    MakeSheet(page);
    Show();
}

void PageFixture::WriteSavegame() {
    WriteFile(m_path, BuildSavegame(character));
    // Called only for the offsets it puts into m_layout; the built data itself is dropped.
    BuildWorldData(character, &m_layout);
}

void PageFixture::MakeSheet(int page) {
    m_page = page;
    // A second Open in one test replaces the earlier sheet, which is destroyed once the new one is
    // constructed.
    m_sheet = std::make_unique<CDravikEditSheet>(m_path, m_path, nullptr, page, fileLayer);
}

void PageFixture::Show() {
    // A failed ASSERT leaves only this function, but when Open runs from SetUp, GoogleTest then
    // skips the test body.
    ASSERT_TRUE(m_sheet->Create());
    ASSERT_TRUE(ShowActive(m_sheet->GetSafeHwnd()));
    ASSERT_EQ(m_sheet->GetActiveIndex(), m_page);
}

ui::WindowHandle PageFixture::Control(int id) const {
    CWnd* control = m_sheet->GetActivePage()->GetDlgItem(id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control ? control->GetSafeHwnd() : nullptr;
}

CSpinButtonCtrl* PageFixture::UpDown(int id) const {
    auto* upDown = m_sheet->GetActivePage()->GetDlgItem<CSpinButtonCtrl>(id);
    EXPECT_NE(upDown, nullptr) << "no up-down control " << id;
    return upDown;
}

std::string PageFixture::Text(int id) const {
    EXPECT_NE(Control(id), nullptr);
    return m_sheet->GetActivePage()->GetControlText(id);
}

bool PageFixture::IsChecked(int checkBoxId) const {
    return ui::backend::CheckState(Control(checkBoxId)) == 1;
}

void PageFixture::SetText(int id, std::string_view text) {
    if (CWnd* control = m_sheet->GetActivePage()->GetDlgItem(id)) {
        control->SetText(text);
    }
}

void PageFixture::Clear(int id) {
    Press(Control(id), Key::SelectAll);
    Press(Control(id), Key::Delete);
}

void PageFixture::Type(int id, std::string_view text) {
    // Over the selected text, so the field is never empty in between (the
    // Stats and Perks page stores a primary statistic at every key).
    Press(Control(id), Key::SelectAll);
    // The member Type hides the driver's function of the same name, hence the qualifier.
    test::Type(Control(id), text);
}

void PageFixture::Click(int checkBoxId) {
    test::Click(Control(checkBoxId));
}

void PageFixture::LeaveAndReturn() {
    // One of the Skills and Traits, Kills and Resistances pages, not this one.
    const int other = m_page == 3 ? 2 : m_page + 1;
    // Leaving commits the page's fields; a refused field makes this return false and ends the
    // helper.
    ASSERT_TRUE(m_sheet->SetActivePage(other));
    ASSERT_TRUE(m_sheet->SetActivePage(m_page));
}

std::unique_ptr<CCharacterSave> PageFixture::Reopen() const {
    auto document = std::make_unique<CCharacterSave>([](const std::string&) {});
    EXPECT_EQ(document->Load(m_path.c_str()), 1);
    return document;
}

std::int32_t PageFixture::SavedInt(std::size_t offset) const {
    // Reads the raw stored number, without what an accessor adds to it.
    return LE32At(WorldOf(ReadFile(m_path)), offset);
}

std::int32_t PageFixture::SavedBonusInt(int offset) const {
    return SavedInt(m_layout.bonusBlock + std::size_t(offset));
}

std::int32_t PageFixture::SavedKillSlot(int slot) const {
    return SavedInt(m_layout.killTable + 4 * std::size_t(slot));
}

}  // namespace dravik::test
