/*
 * Runs the kills dialog as a page of a property sheet, with a data exchange towards the controls
 * on activation and back from them on leaving or OK. OnOK also saves the document, so SetDocument
 * must have been called by then.
 */
#include "editor/DravikEditPage3.h"

#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "ui/DataExchange.h"

CDravikEditPage3::CDravikEditPage3() : CPropertyPage(dravik::res::IDD_KILLS) {}

void CDravikEditPage3::SetDocument(CCharacterSave* document) {
    m_pDocument = document;
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CDravikEditPage3::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CDravikEditPage3::UpdateDocumentData(BOOL saveAndValidate) {
    if (saveAndValidate) {
        return UpdateData(TRUE);
    }
    return UpdateData(FALSE);
}

BOOL CDravikEditPage3::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CDravikEditPage3::OnSetActive() {
    UpdateDocumentData(FALSE);
    // Marks the page as changed on every activation, before the user has edited anything.
    SetModified(TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL CDravikEditPage3::OnKillActive() {
    return UpdateDocumentData(TRUE);
}

void CDravikEditPage3::OnOK() {
    UpdateDocumentData(TRUE);
    m_pDocument->Save();
    CPropertyPage::OnOK();
}
