#pragma once

#include "character/CharacterTables.h"
#include "ui/Controls.h"
#include "ui/PropertySheet.h"

#include <array>
#include <cstdint>

class CCharacterSave;

// The Skills and Traits page (template 135): the eighteen skills, their
// "Tag" boxes and the twenty-seven traits. Tags are stored before skills,
// so a skill keeps the number shown when its tag changes.
class CDravikEditPage2 : public CPropertyPage {
public:
    CDravikEditPage2();

    // Stores the document (not owned) and clears the page's help flag.
    void SetDocument(CCharacterSave* document);
    // TRUE: validate the controls and store the fields into the document
    // (FALSE when a field is refused, the document untouched). FALSE: load
    // the fields from the document and show them.
    BOOL UpdateDocumentData(BOOL saveAndValidate);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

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
    CCharacterSave* m_pDocument = nullptr;
};
