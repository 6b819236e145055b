#pragma once

#include "ui/MessageMap.h"
#include "ui/Services.h"
#include "ui/Types.h"

#include <memory>
#include <string>
#include <string_view>

class CWnd;

// The application object. There is one while the program runs: it is made
// before the main routine (or by a test), and AfxWinMain runs its
// InitInstance. It holds the main window and the message box and folder
// browser the application uses, which tests replace.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // false ends the program without a message loop of its own.
    virtual bool InitInstance();

    void SetMessageBox(std::shared_ptr<dravik::ui::IMessageBox> messageBox);
    void SetFolderBrowser(std::shared_ptr<dravik::ui::IFolderBrowser> browser);
    dravik::ui::IMessageBox& GetMessageBox() const { return *m_messageBox; }
    dravik::ui::IFolderBrowser& GetFolderBrowser() const { return *m_folderBrowser; }

    CWnd* m_pMainWnd = nullptr;

private:
    CWinApp* m_previous;
    std::shared_ptr<dravik::ui::IMessageBox> m_messageBox;
    std::shared_ptr<dravik::ui::IFolderBrowser> m_folderBrowser;
};

// The application object, or nullptr.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Shows `text` in the application's message box; the caption is the
// executable's name without extension. Without an application object the
// text goes to stderr, so no code path can wait on an unanswerable box.
int AfxMessageBox(std::string_view text);

// The executable's file name without extension.
std::string AfxExecutableName();

// The window a new modal window belongs to: the parent's, else the active
// modal window, else the main window.
dravik::ui::WindowHandle AfxModalOwner(CWnd* parent = nullptr);

// The program's main routine: sets up the toolkit, runs the application
// object's InitInstance and then the message loop. Returns 0, or 1 when
// there is no application object.
int AfxWinMain(int argc, char** argv);
