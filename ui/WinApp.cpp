/*
 * Keeps the current application object in a global that the free functions read. Constructing a
 * CWinApp makes it current, and message boxes go through the service it holds.
 */
#include "ui/WinApp.h"

#include "ui/WaitCursor.h"
#include "ui/Wnd.h"

#include <cstdio>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp()
    : m_previous(g_app),
      m_messageBox(dravik::ui::PlatformMessageBox()),
      m_folderBrowser(dravik::ui::PlatformFolderBrowser()) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // Only the current object puts back the one before it, so nested objects have to be destroyed
    // in reverse order.
    if (g_app == this) {
        g_app = m_previous;
    }
}

bool CWinApp::InitInstance() {
    return true;
}

void CWinApp::SetMessageBox(std::shared_ptr<dravik::ui::IMessageBox> messageBox) {
    // A null leaves the present box in place, as GetMessageBox dereferences the pointer unchecked.
    if (messageBox) {
        m_messageBox = std::move(messageBox);
    }
}

void CWinApp::SetFolderBrowser(std::shared_ptr<dravik::ui::IFolderBrowser> browser) {
    if (browser) {
        m_folderBrowser = std::move(browser);
    }
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxMessageBox(std::string_view text) {
    if (!g_app) {
        // The precision bounds the output, since a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return dravik::ui::kIdOk;
    }
    const dravik::ui::WaitCursorAside ordinaryCursor;  // the box waits for the player
    g_app->GetMessageBox().Show(AfxModalOwner(), AfxExecutableName(), std::string(text));
    return dravik::ui::kIdOk;
}
