#include "editor/EditSheet.h"

#include "savegame/FileLayer.h"
#include "ui/WaitCursor.h"
#include "ui/WinApp.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The document's messages go to the application's message box.
dravik::Reporter MessageBoxReporter() {
    return [](const std::string& message) { AfxMessageBox(message); };
}

}  // namespace

CDravikEditSheet::CDravikEditSheet(const std::string& savegamePath, std::string caption,
                                   CWnd* parent, unsigned selectPage,
                                   std::shared_ptr<dravik::IFileLayer> files)
    : CPropertySheet(std::move(caption), parent, selectPage),
      m_document(MessageBoxReporter(), std::move(files)) {
    bool loaded = false;
    {
        const CWaitCursor wait;  // a large savegame takes seconds to read
        loaded = m_document.Load(savegamePath.c_str()) != 0;
    }
    if (!loaded) {
        // The document has shown why. The process ends here and now: no
        // window is closed and nothing is saved or torn down first (exit
        // handlers would run the toolkit's and the libraries' cleanup under live
        // windows), so only the output buffers are flushed.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    m_page1.SetDocument(&m_document);
    m_page2.SetDocument(&m_document);
    m_page3.SetDocument(&m_document);
    m_page4.SetDocument(&m_document);
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
}

CDravikEditSheet::~CDravikEditSheet() = default;
