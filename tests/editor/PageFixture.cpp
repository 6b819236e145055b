#include "tests/editor/PageFixture.h"

#include "character/CharacterTables.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <string>

namespace dravik::test {

RecordSpec DistinctCharacter() {
    RecordSpec r = SampleCharacter("Ann");
    for (int type = 0; type < kDamageTypeCount; ++type) {
        // Ten and twenty apart: the base block adds less than that.
        r.bonus.Int(kDamageTypes[type].thresholdOffset, 30 + 10 * type);
        r.bonus.Int(kDamageTypes[type].resistanceOffset, 100 + 20 * type);
    }
    r.bonus.Int(StatisticAt(Statistic::RadiationResistance).offset, 300);
    r.bonus.Int(StatisticAt(Statistic::PoisonResistance).offset, 400);
    // Hundreds apart: a skill's formula and tag add less than 100.
    for (int skill = 0; skill < kSkillCount; ++skill) {
        r.bonus.Int(kSkillOffset + 4 * skill, 100 * (skill + 1));
    }
    for (int slot = 1; slot < kKillSlots; ++slot) {
        if (slot != kUnusedKillSlot) {
            r.kills[slot] = 200 + 13 * slot;
        }
    }
    r.kills[0] = 0;
    return r;
}

PageFixture::PageFixture() : m_path(m_dir.path() + "/Ann.sav") {}

void PageFixture::Open(int page) {
    m_page = page;
    WriteFile(m_path.toStdString(), BuildSavegame(character));
    BuildWorldData(character, &m_layout);
    m_sheet = std::make_unique<CDravikEditSheet>(U(m_path), U(m_path), nullptr, page);
    ASSERT_TRUE(m_sheet->Create());
    ASSERT_TRUE(ShowActive(Widget(m_sheet->GetSafeHwnd())));
    ASSERT_EQ(m_sheet->GetActiveIndex(), page);
}

QLineEdit* PageFixture::Edit(int id) const {
    CWnd* control = m_sheet->GetActivePage()->GetDlgItem(id);
    auto* edit = control ? qobject_cast<QLineEdit*>(Widget(control->GetSafeHwnd())) : nullptr;
    EXPECT_NE(edit, nullptr) << "no edit " << id;
    return edit;
}

QCheckBox* PageFixture::Box(int id) const {
    CWnd* control = m_sheet->GetActivePage()->GetDlgItem(id);
    auto* box = control ? qobject_cast<QCheckBox*>(Widget(control->GetSafeHwnd())) : nullptr;
    EXPECT_NE(box, nullptr) << "no check box " << id;
    return box;
}

CSpinButtonCtrl* PageFixture::UpDown(int id) const {
    auto* upDown = m_sheet->GetActivePage()->GetDlgItem<CSpinButtonCtrl>(id);
    EXPECT_NE(upDown, nullptr) << "no up-down control " << id;
    return upDown;
}

void PageFixture::Clear(int id) {
    QLineEdit* edit = Edit(id);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
}

void PageFixture::Type(int id, const QString& text) {
    // Over the selected text, so the field is never empty in between (the
    // Stats and Perks page stores a primary statistic at every key).
    QLineEdit* edit = Edit(id);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

void PageFixture::Click(int checkBoxId) {
    // On the box itself, where a user aims (the whole control takes the click).
    QCheckBox* box = Box(checkBoxId);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

void PageFixture::LeaveAndReturn() {
    // One of the Skills and Traits, Kills and Resistances pages, not this one.
    const int other = m_page == 3 ? 2 : m_page + 1;
    ASSERT_TRUE(m_sheet->SetActivePage(other));
    ASSERT_TRUE(m_sheet->SetActivePage(m_page));
}

std::unique_ptr<CCharacterSave> PageFixture::Reopen() const {
    auto document = std::make_unique<CCharacterSave>([](const std::string&) {});
    EXPECT_EQ(document->Load(m_path.toLocal8Bit().constData()), 1);
    return document;
}

std::int32_t PageFixture::SavedInt(std::size_t offset) const {
    return LE32At(WorldOf(ReadFile(m_path.toStdString())), offset);
}

std::int32_t PageFixture::SavedBonusInt(int offset) const {
    return SavedInt(m_layout.bonusBlock + std::size_t(offset));
}

std::int32_t PageFixture::SavedKillSlot(int slot) const {
    return SavedInt(m_layout.killTable + 4 * std::size_t(slot));
}

}  // namespace dravik::test
