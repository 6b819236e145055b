/*
 * Moves name, strength and experience between the character document and the controls of a
 * property page, with the members as the stop in between. Activation loads them, and leaving the
 * page or pressing OK stores them. SetDocument has to come first, since these steps go through
 * m_pDocument.
 */
#include "editor/DravikEditPage1.h"

#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "ui/DataExchange.h"

CDravikEditPage1::CDravikEditPage1() : CPropertyPage(dravik::res::IDD_STATS_PERKS) {}

void CDravikEditPage1::SetDocument(CCharacterSave* document) {
    m_pDocument = document;
    m_bInitialized = FALSE;
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CDravikEditPage1::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 1122, m_spinStrength);
    // One function serves both directions, which pDX decides. The length check must directly
    // follow the exchange of its own field, because it refers to the control exchanged last.
    DDX_Text(pDX, 1005, m_name);
    DDV_MaxChars(pDX, m_name, 15);
    DDX_Text(pDX, 1074, m_strength);
    DDX_Text(pDX, 1073, m_experience);
}

BOOL CDravikEditPage1::UpdateDocumentData(BOOL saveAndValidate) {
    if (saveAndValidate) {
        // The setters run only after the whole exchange has succeeded, so a refused field leaves
        // no half-stored page.
        if (!UpdateData(TRUE)) {
            return FALSE;
        }
        m_pDocument->SetName(m_name.c_str());
        m_pDocument->SetStrength(m_strength);
        m_pDocument->SetExperience(m_experience);
        return TRUE;
    }
    m_name = m_pDocument->GetName();
    m_strength = m_pDocument->GetStrength();
    m_experience = m_pDocument->GetExperience();
    return UpdateData(FALSE);
}

BOOL CDravikEditPage1::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_spinStrength.SetRange(1, 12);
    m_bInitialized = TRUE;
    return TRUE;
}

BOOL CDravikEditPage1::OnSetActive() {
    UpdateDocumentData(FALSE);
    SetModified(TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL CDravikEditPage1::OnKillActive() {
    return UpdateDocumentData(TRUE);
}

void CDravikEditPage1::OnOK() {
    UpdateDocumentData(TRUE);
    m_pDocument->Save();
    CPropertyPage::OnOK();
}
