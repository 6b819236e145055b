#include "editor/DravikEditPage2.h"

#include "editor/LabelOrder.h"
#include "res/Resources.h"
#include "res/SkillsTraitsIds.h"
#include "savegame/CharacterSave.h"
#include "ui/DataExchange.h"

namespace {

using dravik::kSkillCount;
using dravik::kTraitCount;
using dravik::editor::Indices;
using dravik::editor::PositionsIn;
using dravik::editor::SortedByLabel;
using dravik::res::kSkillControls;
using dravik::res::TraitCheckBoxId;

// Member position k holds skill kSkillOrder[k] and trait kTraitOrder[k].
constexpr auto kSkillOrder =
    SortedByLabel(Indices<kSkillCount>(), [](int skill) { return dravik::kSkills[skill].label; });
constexpr auto kTraitOrder =
    SortedByLabel(Indices<kTraitCount>(), [](int trait) { return dravik::kTraits[trait].caption; });
constexpr auto kTraitPosition = PositionsIn(kTraitOrder);
static_assert(dravik::kSkills[kSkillOrder.front()].name == "Barter" &&
              dravik::kSkills[kSkillOrder.back()].name == "Unarmed");
static_assert(dravik::kTraits[kTraitOrder.front()].caption == "Beta Software" &&
              dravik::kTraits[kTraitOrder.back()].caption == "Vat Skin");

constexpr short kSkillLower = 0;
constexpr short kSkillUpper = 32767;

}  // namespace

CDravikEditPage2::CDravikEditPage2() : CDravikEditPage(dravik::res::IDD_SKILLS_TRAITS) {}

void CDravikEditPage2::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // The up-down controls are members from Unarmed back to Barter.
    for (int i = 0; i < kSkillCount; ++i) {
        DDX_Control(pDX, kSkillControls[kSkillOrder[kSkillCount - 1 - i]].upDown, m_upDowns[i]);
    }
    for (int k = 0; k < kSkillCount; ++k) {
        DDX_Text(pDX, kSkillControls[kSkillOrder[k]].edit, m_skills[k]);
    }
    for (int k = 0; k < kSkillCount; ++k) {
        DDX_Check(pDX, kSkillControls[kSkillOrder[k]].tag, m_tags[k]);
    }
    for (int k = 0; k < kTraitCount; ++k) {
        DDX_Check(pDX, TraitCheckBoxId(kTraitOrder[k]), m_traits[k]);
    }
}

BOOL CDravikEditPage2::UpdateDocumentData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) {
        if (!UpdateData(TRUE)) {
            return FALSE;
        }
        // Every tag before any skill: SetSkill takes off the tag bonus by the
        // tag just stored, so the skill keeps the number shown.
        for (int k = 0; k < kSkillCount; ++k) {
            m_pDocument->SetTagged(kSkillOrder[k], m_tags[k]);
        }
        for (int k = 0; k < kSkillCount; ++k) {
            m_pDocument->SetSkill(kSkillOrder[k], m_skills[k]);
        }
        for (int trait = 0; trait < kTraitCount; ++trait) {
            m_pDocument->SetTrait(trait, m_traits[kTraitPosition[trait]]);
        }
        return TRUE;
    }
    for (int k = 0; k < kSkillCount; ++k) {
        m_skills[k] = m_pDocument->GetSkill(kSkillOrder[k]);
    }
    for (int k = 0; k < kSkillCount; ++k) {
        m_tags[k] = m_pDocument->IsTagged(kSkillOrder[k]);
    }
    for (int trait = 0; trait < kTraitCount; ++trait) {
        m_traits[kTraitPosition[trait]] = m_pDocument->HasTrait(trait);
    }
    return UpdateData(FALSE);
}

BOOL CDravikEditPage2::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (CSpinButtonCtrl& upDown : m_upDowns) {
        upDown.SetRange(kSkillLower, kSkillUpper);
    }
    return TRUE;
}
