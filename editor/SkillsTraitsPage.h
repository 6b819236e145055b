#pragma once

#include "character/CharacterTables.h"
#include "editor/DravikEditPage.h"
#include "ui/Controls.h"

#include <array>
#include <cstdint>

class CCharacterSave;

// The Skills and Traits page (template 135): the eighteen skills, their
// "Tag" boxes and the twenty-seven traits. Tags are stored before skills,
// so a skill keeps the number shown when its tag changes.
class CDravikEditPage2 : public CDravikEditPage {
public:
    CDravikEditPage2();

    BOOL UpdateDocumentData(BOOL bSaveAndValidate) override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // One per skill, Unarmed first and Barter last.
    std::array<CSpinButtonCtrl, dravik::kSkillCount> m_upDowns;
    // Skills and tags in alphabetical order of the skill labels (Barter first).
    std::array<std::int32_t, dravik::kSkillCount> m_skills{};
    std::array<std::int32_t, dravik::kSkillCount> m_tags{};
    // Traits in alphabetical order of their captions (Beta Software first).
    std::array<std::int32_t, dravik::kTraitCount> m_traits{};
};
