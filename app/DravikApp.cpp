#include "app/DravikApp.h"

#include "app/DravikDlg.h"

BOOL CDravikApp::InitInstance() {
    Enable3dControls();
    CDravikDlg picker;
    m_pMainWnd = &picker;
    picker.DoModal();
    m_pMainWnd = nullptr;
    // No message loop of our own: the program ends here.
    return FALSE;
}
