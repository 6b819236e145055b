// Renders Dravik's windows to PNG files for the README and for looking at
// the layout: the picker, the About box and each page of the edit sheet
// (picker.png, about.png, tab-stats.png, tab-skills.png, tab-kills.png,
// tab-resistances.png).
// Usage: dravik_screenshots OUTPUT_FOLDER (run headless with
// QT_QPA_PLATFORM=offscreen). The savegames shown are made by the test
// builder in a Wine prefix under a scratch home folder in /tmp.

#include "app/AboutDlg.h"
#include "app/DravikDlg.h"
#include "editor/EditSheet.h"
#include "res/Resources.h"
#include "tests/builder/SavegameBuilder.h"
#include "ui/Controls.h"
#include "ui/WinApp.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

namespace {

// Messages go to stderr; the pictures must never wait on a box.
class PrintingMessageBox : public dravik::ui::IMessageBox {
public:
    void Show(QWidget*, const QString& caption, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

bool Grab(QWidget* window, const QString& file) {
    window->show();
    QApplication::processEvents();
    const bool ok = window->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // A fixed home folder, so the pictures come out the same on every run.
    const QString scratch = QDir::tempPath() + "/dravik-screenshots";
    QDir(scratch).removeRecursively();
    const QString home = scratch + "/home/ann";
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravik_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    CWinApp app;
    app.SetMessageBox(std::make_shared<PrintingMessageBox>());

    const QString saves = home + "/.wine/drive_c/Program Files/Fallout Tactics/core/user/save";
    QDir().mkpath(saves);
    for (const char* name : {"Farsight", "Ann", "Brahmin Bob", "Quicksave"}) {
        dravik::test::WriteFile((saves + "/" + name + ".sav").toStdString(),
                                dravik::test::BuildSavegame(dravik::test::SampleCharacter(name)));
    }

    bool ok = true;
    CDravikDlg picker;
    app.m_pMainWnd = &picker;
    picker.Create();
    if (auto* list = picker.GetDlgItem<CListCtrl>(dravik::res::IDC_SAVEGAME_LIST)) {
        list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    ok = Grab(picker.GetSafeHwnd(), out + "/picker.png") && ok;

    CAboutDlg about;
    about.Create();
    ok = Grab(about.GetSafeHwnd(), out + "/about.png") && ok;

    const QString path = picker.GetGamePath() + "Farsight.sav";
    CDravikEditSheet sheet(path, path, nullptr, 0);
    sheet.Create();
    const char* const pictures[] = {"tab-stats", "tab-skills", "tab-kills", "tab-resistances"};
    for (int page = 0; page < sheet.GetPageCount() && page < 4; ++page) {
        sheet.SetActivePage(page);
        ok = Grab(sheet.GetSafeHwnd(), out + "/" + pictures[page] + ".png") && ok;
    }
    sheet.PressButton(PSBTN_CANCEL);
    app.m_pMainWnd = nullptr;
    QDir(scratch).removeRecursively();
    return ok ? 0 : 1;
}
