#pragma once

#include "ui/Controls.h"
#include "ui/PropertySheet.h"

#include <cstdint>
#include <string>

class CCharacterSave;

// The Stats and Perks page (template 133).
class CDravikEditPage1 : public CPropertyPage {
public:
    CDravikEditPage1();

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
    CSpinButtonCtrl m_spinStrength;
    std::string m_name;
    std::int32_t m_strength = 0;
    std::int32_t m_experience = 0;
    BOOL m_bInitialized = FALSE;
    CCharacterSave* m_pDocument = nullptr;
};
