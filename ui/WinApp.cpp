#include "ui/WinApp.h"

#include "ui/Wnd.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp()
    : m_previous(g_app),
      m_messageBox(dravik::ui::QtMessageBox()),
      m_folderBrowser(dravik::ui::QtFolderBrowser()) {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = m_previous;
    }
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    return 0;
}

void CWinApp::SetMessageBox(std::shared_ptr<dravik::ui::IMessageBox> messageBox) {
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

QString AfxExecutableName() {
    const QString path =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return QFileInfo(path).completeBaseName();
}

QWidget* AfxModalOwner(CWnd* parent) {
    if (parent && parent->GetSafeHwnd()) {
        return parent->GetSafeHwnd()->window();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

int AfxMessageBox(const QString& text) {
    if (!g_app) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return dravik::ui::kIdOk;
    }
    g_app->GetMessageBox().Show(AfxModalOwner(), AfxExecutableName(), text);
    return dravik::ui::kIdOk;
}

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app) {
        return 1;
    }
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    QApplication::exec();
    return app->ExitInstance();
}
