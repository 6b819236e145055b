#pragma once

#include "ui/PropertySheet.h"

class CCharacterSave;

// The Resistances page.
class CDravikEditPage4 : public CPropertyPage {
public:
    CDravikEditPage4();

    // Stores the document (not owned) and clears the page's help flag.
    void SetDocument(CCharacterSave* document);
    // TRUE: validate and store the fields; FALSE: load and show them.
    BOOL UpdateDocumentData(BOOL saveAndValidate);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CCharacterSave* m_pDocument = nullptr;
};
