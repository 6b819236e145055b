/*
 * Runs the skills and traits dialog as a page of a property sheet: it refreshes the controls on
 * activation, takes them back on leaving, and saves the document on OK. SetDocument must come
 * before OnOK, which saves through that pointer.
 */
#include "editor/DravikEditPage2.h"

#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "ui/DataExchange.h"

CDravikEditPage2::CDravikEditPage2() : CPropertyPage(dravik::res::IDD_SKILLS_TRAITS) {}

void CDravikEditPage2::SetDocument(CCharacterSave* document) {
    m_pDocument = document;
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CDravikEditPage2::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CDravikEditPage2::UpdateDocumentData(BOOL saveAndValidate) {
    if (saveAndValidate) {
        return UpdateData(TRUE);
    }
    return UpdateData(FALSE);
}

BOOL CDravikEditPage2::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CDravikEditPage2::OnSetActive() {
    UpdateDocumentData(FALSE);
    SetModified(TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL CDravikEditPage2::OnKillActive() {
    // A FALSE result keeps the sheet on this page.
    return UpdateDocumentData(TRUE);
}

void CDravikEditPage2::OnOK() {
    UpdateDocumentData(TRUE);
    m_pDocument->Save();
    CPropertyPage::OnOK();
}
