#pragma once

#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ResourceLoader.h"

#include <string>
#include <vector>

// The savegame picker (template 132), the program's only main window: shows
// the game folder, lists the savegames found under it, lets the user choose
// another folder, opens the selected savegame in the edit sheet and opens
// the About box.
class CDravikDlg : public CDialog {
public:
    explicit CDravikDlg(CWnd* parent = nullptr);
    ~CDravikDlg() override;

    bool OnInitDialog() override;
    // "Open" and Enter: opens the selected savegame; nothing without one.
    void OnOK() override;
    void OnSysCommand(unsigned id, std::intptr_t param) override;

    const std::string& GetGamePath() const { return m_gamePath; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const MessageMap* GetMessageMap() const override;
    // Runs the edit sheet on `path` (the bytes on disk) modally.
    virtual void OpenSavegame(const std::string& path);

    void OnDblclkSavegameList(dravik::ui::NotifyHeader* header, std::intptr_t* result);
    void OnAbout();
    void RefreshSavegameList();
    void OnBrowseGamePath();

private:
    CListCtrl m_savegameList;
    std::string m_gamePath;
    dravik::ui::Icon m_hIcon;
    // What the rows name, as the bytes on disk: the savegames' folder and
    // each row's file name, in row order. The texts shown may not be.
    std::string m_savegameFolder;
    std::vector<std::string> m_rowNames;
};
