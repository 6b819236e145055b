// Runs Dravik's application object, picks the first savegame the picker
// lists and opens it, with a message box that prints its caption and text
// to stdout instead of waiting for a user. Only the exit-status test uses
// it; it gives up with exit status 3 after ten seconds.

#include "app/DravikApp.h"
#include "res/Resources.h"
#include "ui/Controls.h"
#include "ui/Wnd.h"
#include "ui/qt/Native.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class PrintingMessageBox : public dravik::ui::IMessageBox {
public:
    void Show(dravik::ui::WindowHandle, const std::string& caption,
              const std::string& text) override {
        std::printf("%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stdout);
    }
};

class ProbeApp : public CDravikApp {
public:
    bool InitInstance() override {
        SetMessageBox(std::make_shared<PrintingMessageBox>());
        QTimer::singleShot(10000, [] { std::exit(3); });
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            CWnd* picker = m_pMainWnd;
            QWidget* window = picker ? dravik::ui::qt::WidgetOf(*picker) : nullptr;
            if (!window || !window->isVisible()) {
                return;
            }
            poll->stop();
            auto* list = picker->GetDlgItem<CListCtrl>(dravik::res::IDC_SAVEGAME_LIST);
            list->SetItemState(0, dravik::ui::kItemSelected, dravik::ui::kItemSelected);
            window->findChild<QPushButton*>("id1")->click();
        });
        poll->start(10);
        return CDravikApp::InitInstance();
    }
};

ProbeApp theApp;

}  // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
