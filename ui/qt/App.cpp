// The application's ties to Qt: the main routine, the executable's name and
// the owner of new modal windows.

#include "ui/WinApp.h"
#include "ui/Wnd.h"
#include "ui/qt/Native.h"

#include <QApplication>
#include <QFileInfo>

using dravik::ui::qt::HandleOf;
using dravik::ui::qt::WidgetOf;

// The name loses only its last suffix, so "tool.1.exe" gives "tool.1". Qt can tell the path only
// once the application object exists; before that the result is empty.
std::string AfxExecutableName() {
    const QString path =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return dravik::ui::qt::ToUtf8(QFileInfo(path).completeBaseName());
}

// The first match wins: the top-level window around the parent, then the modal window now open,
// then the main window.
dravik::ui::WindowHandle AfxModalOwner(CWnd* parent) {
    if (parent && parent->GetSafeHwnd()) {
        return HandleOf(WidgetOf(parent->GetSafeHwnd())->window());
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return HandleOf(modal);
    }
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

int AfxWinMain(int argc, char** argv) {
    // Must exist before InitInstance, since Qt cannot make widgets without it.
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app) {
        return 1;
    }
    if (app->InitInstance()) {
        QApplication::exec();
    }
    return 0;
}
