/*
 * Lets the user pick a savegame and runs the edit sheet on it. A game path typed, browsed or set
 * at start leads to RefreshSavegameList, which searches it and rebuilds the list together with
 * m_savegameFolder and m_rowNames. Opening goes by those two members and the selected row's index,
 * not by the text shown, so the rows and m_rowNames must stay in step.
 */
#include "app/DravikDlg.h"

#include "app/AboutDlg.h"
#include "app/GameFolder.h"
#include "editor/EditSheet.h"
#include "res/Resources.h"
#include "ui/DataExchange.h"
#include "ui/ResourceLoader.h"
#include "ui/WinApp.h"

using namespace dravik::res;
using namespace dravik::ui;

CDravikDlg::CDravikDlg(CWnd* parent)
    : CDialog(IDD_DRAVIK_DIALOG, parent), m_hIcon(dravik::ui::LoadIconResource(IDR_MAINFRAME)) {}

CDravikDlg::~CDravikDlg() = default;

void CDravikDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SAVEGAME_LIST, m_savegameList);
    DDX_Text(pDX, IDC_GAME_PATH, m_gamePath);
}

const MessageMap* CDravikDlg::GetMessageMap() const {
    // Static because the address returned must outlive the call.
    static const MessageMap map{
        CDialog::GetMessageMap(),
        {
            ON_NOTIFY(kDoubleClicked, IDC_SAVEGAME_LIST, &CDravikDlg::OnDblclkSavegameList),
            ON_BN_CLICKED(IDC_ABOUT, &CDravikDlg::OnAbout),
            ON_EN_CHANGE(IDC_GAME_PATH, &CDravikDlg::RefreshSavegameList),
            ON_BN_CLICKED(IDC_CHANGE_PATH, &CDravikDlg::OnBrowseGamePath),
        }};
    return &map;
}

bool CDravikDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(false)) {
        const std::string about = dravik::ui::LoadStringResource(IDS_ABOUTBOX);
        if (!about.empty()) {
            systemMenu->AppendItem(kMenuSeparator);
            systemMenu->AppendItem(kMenuString, IDM_ABOUTBOX, about);
        }
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    m_savegameList.InsertColumn(0, "Savegame", kColumnLeft, 80);
    m_savegameList.InsertColumn(1, "Name", kColumnLeft, 239);

    m_gamePath = dravik::app::DefaultGamePath();
    // The path has to be in the edit control before the refresh, which begins by reading the
    // control back into m_gamePath.
    UpdateData(false);
    RefreshSavegameList();
    return true;
}

void CDravikDlg::RefreshSavegameList() {
    UpdateData(true);
    m_savegameList.DeleteAllItems();
    m_rowNames.clear();
    // Emptied before the search, so a path without savegames leaves no rows and no names for OnOK
    // to open.
    m_savegameFolder.clear();
    const std::optional<dravik::app::SavegameFolder> found =
        dravik::app::FindSavegameFolder(m_gamePath);
    if (!found) {
        return;
    }
    // With /games/ft typed and savegames in its core/user/save, the path becomes
    // /games/ft/core/user/save/.
    m_gamePath += found->suffix;
    m_savegameFolder = found->folder;
    m_rowNames = dravik::app::PickerRowNames(*found);
    // A name that is not UTF-8 shows with a replacement character; the row
    // still opens the file by its bytes.
    for (const std::string& file : m_rowNames) {
        const int row = m_savegameList.InsertItem(m_savegameList.GetItemCount(), file);
        m_savegameList.SetItemText(row, 0, file);
        m_savegameList.SetItemText(row, 1, file);
    }
    UpdateData(false);
}

void CDravikDlg::OnBrowseGamePath() {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return;
    }
    const std::optional<std::string> chosen = app->GetFolderBrowser().Browse(
        GetSafeHwnd(), "Select your Fallout Tactics Directory:", m_gamePath);
    if (!chosen) {
        return;
    }
    m_gamePath = *chosen;
    UpdateData(false);
    RefreshSavegameList();
}

// CDialog::OnOK is not called, so opening a savegame does not end the picker.
void CDravikDlg::OnOK() {
    // Starting from -1 includes row 0 in the search; a negative result means nothing is selected.
    const int row = m_savegameList.GetNextItem(-1, kNextSelected);
    if (row < 0 || row >= static_cast<int>(m_rowNames.size())) {
        return;
    }
    OpenSavegame(m_savegameFolder + m_rowNames[static_cast<std::size_t>(row)]);
}

void CDravikDlg::OpenSavegame(const std::string& path) {
    CDravikEditSheet sheet(path, path, nullptr, 0);
    sheet.DoModal();
}

void CDravikDlg::OnDblclkSavegameList(NotifyHeader*, std::intptr_t* result) {
    OnOK();
    *result = 0;
}

void CDravikDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CDravikDlg::OnSysCommand(unsigned id, std::intptr_t param) {
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0xF012 counts as 0xF010.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
    } else {
        CDialog::OnSysCommand(id, param);
    }
}
