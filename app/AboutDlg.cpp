/*
 * Shows the About box, joining two string resources into m_text when the dialog opens.
 */
#include "app/AboutDlg.h"

#include "res/Resources.h"
#include "ui/DataExchange.h"
#include "ui/ResourceLoader.h"

using dravik::ui::LoadStringResource;

CAboutDlg::CAboutDlg() : CDialog(dravik::res::IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, dravik::res::IDC_README, m_text);
}

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_text = LoadStringResource(dravik::res::IDS_README) +
             LoadStringResource(dravik::res::IDS_KNOWN_BUGS);
    // False copies members to controls, so m_text must be filled before this call.
    UpdateData(false);
    return true;
}
