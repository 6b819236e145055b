#pragma once

#include "ui/Dialog.h"

#include <string>

// The About box (template 100): the title line, the author notice, the web
// address and the read-me text in a read-only edit.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    bool OnInitDialog() override;

    std::string m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
