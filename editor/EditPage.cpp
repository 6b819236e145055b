#include "editor/DravikEditPage.h"

#include "savegame/CharacterSave.h"

CDravikEditPage::CDravikEditPage(UINT templateId) : CPropertyPage(templateId) {}

void CDravikEditPage::SetDocument(CCharacterSave* document) {
    m_pDocument = document;
    m_psp.dwFlags &= ~PSP_HASHELP;
}

BOOL CDravikEditPage::OnSetActive() {
    UpdateDocumentData(FALSE);
    SetModified(TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL CDravikEditPage::OnKillActive() {
    return UpdateDocumentData(TRUE);
}

// The sheet applies every page that has been shown, so the file is written
// once per page shown; the commit's and the save's outcomes are not looked
// at (a refused field already kept the user on the page).
void CDravikEditPage::OnOK() {
    UpdateDocumentData(TRUE);
    m_pDocument->Save();
    CPropertyPage::OnOK();
}
