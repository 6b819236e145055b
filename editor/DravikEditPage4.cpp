/*
 * Runs the resistances dialog as a page of a property sheet. UpdateDocumentData passes its flag on
 * as the direction of the exchange: FALSE on activation, TRUE on leaving and on OK, which then
 * saves the document given to SetDocument.
 */
#include "editor/DravikEditPage4.h"

#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "ui/DataExchange.h"

CDravikEditPage4::CDravikEditPage4() : CPropertyPage(dravik::res::IDD_RESISTANCES) {}

void CDravikEditPage4::SetDocument(CCharacterSave* document) {
    m_pDocument = document;
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CDravikEditPage4::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CDravikEditPage4::UpdateDocumentData(BOOL saveAndValidate) {
    if (saveAndValidate) {
        return UpdateData(TRUE);
    }
    return UpdateData(FALSE);
}

BOOL CDravikEditPage4::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CDravikEditPage4::OnSetActive() {
    UpdateDocumentData(FALSE);
    SetModified(TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL CDravikEditPage4::OnKillActive() {
    // The result decides whether the sheet may leave the page.
    return UpdateDocumentData(TRUE);
}

void CDravikEditPage4::OnOK() {
    UpdateDocumentData(TRUE);
    m_pDocument->Save();
    CPropertyPage::OnOK();
}
