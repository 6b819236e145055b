#include "editor/EditPage.h"

#include "savegame/CharacterSave.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/WaitCursor.h"

#include <algorithm>
#include <numeric>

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

// In the catalogue's commit order, so that a number stored after a primary
// statistic or a tag is not undone by it.
void CDravikEditPage::StoreFields() {
    std::vector<std::size_t> order(m_fields.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return dravik::CommitsBefore(*m_fields[a].row, *m_fields[b].row);
    });
    dravik::Character character = View();
    for (const std::size_t i : order) {
        character.Write(m_fields[i].row->field, m_values[i]);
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
