#include "editor/EditSheet.h"

#include "savegame/FileLayer.h"
#include "ui/WinApp.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// The document's messages go to the application's message box.
dravik::Reporter MessageBoxReporter() {
    return [](const std::string& message) { AfxMessageBox(QString::fromStdString(message)); };
}

}  // namespace

CDravikEditSheet::CDravikEditSheet(const QString& savegamePath, const QString& caption,
                                   CWnd* parent, unsigned selectPage)
    : CDravikEditSheet(savegamePath, caption, parent, selectPage, dravik::NativeFileLayer()) {}

CDravikEditSheet::CDravikEditSheet(const QString& savegamePath, const QString& caption,
                                   CWnd* parent, unsigned selectPage,
                                   std::shared_ptr<dravik::IFileLayer> files)
    : CDravikEditSheet(QFile::encodeName(savegamePath), caption, parent, selectPage,
                       std::move(files)) {}

CDravikEditSheet::CDravikEditSheet(const QByteArray& savegamePath, const QString& caption,
                                   CWnd* parent, unsigned selectPage,
                                   std::shared_ptr<dravik::IFileLayer> files)
    : CPropertySheet(caption, parent, selectPage),
      m_document(MessageBoxReporter(), std::move(files)) {
    if (!m_document.Load(savegamePath.constData())) {
        // The document has shown why. The process ends here and now: no
        // window is closed and nothing is saved or torn down first (exit
        // handlers would run Qt's and the libraries' cleanup under live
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
