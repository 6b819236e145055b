#pragma once

#include "ui/PropertySheet.h"

class CCharacterSave;

// What every page of the edit sheet shares: the document it edits (owned by
// the sheet), a load on every activation, a commit on every deactivation, and
// a commit followed by the document's Save when the sheet applies the page.
class CDravikEditPage : public CPropertyPage {
public:
    explicit CDravikEditPage(UINT templateId);

    // Stores the document (not owned) and clears the page's help flag.
    void SetDocument(CCharacterSave* document);
    // TRUE: validate the controls into the members and store these in the
    // document; FALSE (document untouched) when a field is refused. FALSE:
    // load the members from the document and show them.
    virtual BOOL UpdateDocumentData(BOOL bSaveAndValidate) = 0;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

protected:
    CCharacterSave* m_pDocument = nullptr;
};
