#include "editor/EditPage.h"

#include "savegame/CharacterSave.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/WaitCursor.h"

using dravik::editor::IsCheckBox;
using dravik::editor::PageField;

CDravikEditPage::CDravikEditPage(unsigned templateId, dravik::Page page)
    : CPropertyPage(templateId),
      m_fields(dravik::editor::PageFields(page)),
      m_values(m_fields.size(), 0) {}

void CDravikEditPage::SetDocument(CCharacterSave* document) {
    m_pDocument = document;
    m_psp.dwFlags &= ~dravik::ui::kPageHasHelp;
}

void CDravikEditPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (IsCheckBox(m_fields[i])) {
            DDX_Check(pDX, m_fields[i].control, m_values[i]);
        } else {
            DDX_Text(pDX, m_fields[i].control, m_values[i]);
        }
    }
}

bool CDravikEditPage::UpdateDocumentData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        if (!UpdateData(true)) {
            return false;
        }
        StoreFields();
        return true;
    }
    LoadFields();
    return UpdateData(false);
}

void CDravikEditPage::LoadFields() {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_values[i] = View().Read(m_fields[i].row->field);
    }
}

// Stage by stage, as the catalogue orders the commits; within a stage in
// exchange order.
void CDravikEditPage::StoreFields() {
    dravik::Character character = View();
    for (const dravik::Stage stage :
         {dravik::Stage::Name, dravik::Stage::Primary, dravik::Stage::Flag, dravik::Stage::Value}) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].row->stage == stage) {
                character.Write(m_fields[i].row->field, m_values[i]);
            }
        }
    }
}

bool CDravikEditPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (const PageField& field : m_fields) {
        if (field.upDown != 0) {
            GetDlgItem<CSpinButtonCtrl>(field.upDown)
                ->SetRange(short(field.row->arrows.lower), short(field.row->arrows.upper));
        }
    }
    return true;
}

bool CDravikEditPage::OnSetActive() {
    UpdateDocumentData(false);
    SetModified(true);
    return CPropertyPage::OnSetActive();
}

bool CDravikEditPage::OnKillActive() {
    return UpdateDocumentData(true);
}

// The sheet applies every page that has been shown, so the file is written
// once per page shown (a refused field already kept the user on the page).
// A save that did not happen stops the sheet where it is, with every edit
// still in the document, so that Apply or OK can try again.
bool CDravikEditPage::OnApply() {
    UpdateDocumentData(true);
    const CWaitCursor wait;  // a large savegame takes seconds to write
    if (!m_pDocument->Save().Saved()) {
        return false;
    }
    CPropertyPage::OnOK();
    return true;
}

void CDravikEditPage::OnOK() {
    OnApply();
}
