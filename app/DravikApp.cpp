#include "app/DravikApp.h"

#include "app/DravikDlg.h"
#include "res/Resources.h"
#include "ui/ResourceLoader.h"

CDravikApp::CDravikApp() {
    dravik::ui::SetResourceTables(dravik::res::Tables());
}

bool CDravikApp::InitInstance() {
    CDravikDlg picker;
    m_pMainWnd = &picker;
    picker.DoModal();
    m_pMainWnd = nullptr;
    // No message loop of our own: the program ends here.
    return false;
}
