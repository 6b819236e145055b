// The savegame picker on temporary game folders: the default folder, the
// search order, the row order, the path extension, "Change...", opening and
// the About item.

#include "app/DravikDlg.h"
#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/ui/Driver.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "ui/Controls.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <vector>

namespace {

using namespace dravik::res;
using namespace dravik::ui;
using dravik::test::BuildSavegame;
using dravik::test::Click;
using dravik::test::IsVisible;
using dravik::test::Q;
using dravik::test::SampleCharacter;
using dravik::test::ShowActive;
using dravik::test::Strings;
using dravik::test::TestApp;
using dravik::test::U;
using dravik::test::WhenModalShows;
using dravik::test::Widget;
using dravik::test::WriteFile;

// The picker with the edit sheet replaced by a record of what it opens.
class Picker : public CDravikDlg {
public:
    QStringList opened;
    QByteArrayList openedBytes;

protected:
    void OpenSavegame(const std::string& path) override {
        opened << QFile::decodeName(QByteArray::fromStdString(path));
        openedBytes << QByteArray::fromStdString(path);
    }
};

class PickerTest : public ::testing::Test {
protected:
    PickerTest() : m_oldHome(qgetenv("HOME")) {
        qputenv("HOME", home.path().toLocal8Bit());
        game = home.path() + "/.wine/drive_c/Program Files/Fallout Tactics";
    }
    ~PickerTest() override { qputenv("HOME", m_oldHome); }

    void Savegames(const QString& folder, const QStringList& names) {
        QDir().mkpath(folder);
        for (const QString& name : names) {
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    void Open() {
        ASSERT_TRUE(picker.Create());
        app.m_pMainWnd = &picker;
        ASSERT_TRUE(ShowActive(Widget(picker.GetSafeHwnd())));
    }
    CListCtrl& List() { return *picker.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST); }
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List().GetItemCount(); ++i) {
            rows << Q(List().GetItemText(i, 0));
            EXPECT_EQ(List().GetItemText(i, 1), List().GetItemText(i, 0));
        }
        return rows;
    }
    QString PathShown() { return Q(picker.GetControlText(IDC_GAME_PATH)); }
    WindowHandle Button(int id) { return picker.GetDlgItem(id)->GetSafeHwnd(); }
    void Select(int row) { List().SetItemState(row, kItemSelected, kItemSelected); }

    QTemporaryDir home;
    QString game;
    TestApp app;
    Picker picker;

private:
    QByteArray m_oldHome;
};

TEST_F(PickerTest, StartsInTheDefaultFolderAndExtendsItOnce) {
    Savegames(game + "/core/user/save", {"a.sav", "b.sav", "c.sav", "d.sav"});
    Savegames(game + "/save", {"other.sav"});
    Open();
    EXPECT_EQ(picker.GetText(), "Dravik");
    EXPECT_EQ(Q(picker.GetGamePath()), game + "/core/user/save/");
    EXPECT_EQ(PathShown(), game + "/core/user/save/")
        << "writing the path must not search again below it";
    EXPECT_EQ(Rows(), (QStringList{"a.sav", "d.sav", "c.sav", "b.sav"}));
    EXPECT_EQ(List().GetNextItem(-1, kNextSelected), -1);

    auto* view = qobject_cast<QTreeWidget*>(Widget(List().GetSafeHwnd()));
    EXPECT_EQ(view->headerItem()->text(0), "Savegame");
    EXPECT_EQ(view->headerItem()->text(1), "Name");
    EXPECT_EQ(view->columnWidth(0), 80);
    EXPECT_EQ(view->columnWidth(1), 239);
}

TEST_F(PickerTest, MixedCaseFoldersAreFoundAndShownAsOnDisk) {
    Savegames(game + "/Core/User/SAVE", {"Mine.SAV"});
    Open();
    EXPECT_EQ(PathShown(), game + "/Core/User/SAVE/");
    EXPECT_EQ(Rows(), QStringList{"Mine.SAV"});
}

// A name that is not valid UTF-8 (copied from Windows into a Wine prefix)
// is shown with a replacement character but opened by its bytes on disk.
TEST_F(PickerTest, ANameThatIsNotUtf8IsOpenedByItsBytes) {
    Savegames(game + "/save", {"b.sav"});
    const QByteArray folder = QFile::encodeName(game + "/save/");
    const QByteArray latin1 = "caf\xe9.sav";
    WriteFile((folder + latin1).toStdString(), BuildSavegame(SampleCharacter("Zoe")));
    Open();
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Q(List().GetItemText(1, 0)), QFile::decodeName(latin1));
    Select(1);
    Click(Button(kIdOk));
    ASSERT_EQ(picker.openedBytes, QByteArrayList{folder + latin1});
    CCharacterSave document([](const std::string&) {});
    EXPECT_EQ(document.Load(picker.openedBytes[0].constData()), 1);
    EXPECT_STREQ(document.GetName(), "Zoe");
}

TEST_F(PickerTest, NoSavegamesLeavesTheListEmptyAndThePathAsIs) {
    QDir().mkpath(game);
    Open();
    EXPECT_EQ(PathShown(), game);
    EXPECT_EQ(List().GetItemCount(), 0);
    Click(Button(kIdOk));
    EXPECT_TRUE(picker.opened.isEmpty());
    EXPECT_TRUE(IsVisible(picker.GetSafeHwnd()));
}

TEST_F(PickerTest, ChangeSearchesTheChosenFolderAndCancelChangesNothing) {
    Savegames(game + "/save", {"first.sav"});
    QTemporaryDir other;
    Savegames(other.path() + "/save", {"mine.sav"});
    Savegames(other.path() + "/user/save", {"x.sav"});
    Open();

    app.folders->answer.reset();
    Click(Button(IDC_CHANGE_PATH));
    EXPECT_EQ(app.folders->prompts, Strings{"Select your Fallout Tactics Directory:"});
    EXPECT_EQ(app.folders->starts, Strings{U(game + "/save/")}) << "the folder shown";
    EXPECT_EQ(PathShown(), game + "/save/");
    EXPECT_EQ(Rows(), QStringList{"first.sav"});

    app.folders->answer = U(other.path());
    Click(Button(IDC_CHANGE_PATH));
    EXPECT_EQ(PathShown(), other.path() + "/user/save/");
    EXPECT_EQ(Rows(), QStringList{"x.sav"});

    QDir(other.path() + "/user").removeRecursively();
    Click(Button(IDC_CHANGE_PATH));
    EXPECT_EQ(Q(app.folders->starts.back()), other.path() + "/user/save/");
    EXPECT_EQ(PathShown(), other.path() + "/save/");
    Select(0);
    Click(Button(kIdOk));
    EXPECT_EQ(picker.opened, QStringList{other.path() + "/save/mine.sav"});
    EXPECT_EQ(Rows(), QStringList{"mine.sav"}) << "opening leaves the list as it was";
}

TEST_F(PickerTest, OpenEnterAndDoubleClickOpenTheSelectedSavegame) {
    Savegames(game + "/save", {"a.sav", "b.sav"});
    Open();
    Select(1);
    Click(Button(kIdOk));
    Widget(List().GetSafeHwnd())->setFocus();
    QTest::keyClick(Widget(List().GetSafeHwnd()), Qt::Key_Return);
    auto* view = qobject_cast<QTreeWidget*>(Widget(List().GetSafeHwnd()));
    const QRect row = view->visualItemRect(view->topLevelItem(0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(picker.opened,
              (QStringList{game + "/save/b.sav", game + "/save/b.sav", game + "/save/a.sav"}));
    EXPECT_TRUE(IsVisible(picker.GetSafeHwnd())) << "the picker stays";
}

// A player who tabs into the list finds no row chosen yet, so Enter opens
// nothing; the first move lands on the first row (End: on the last), every
// move selects the row it lands on, and Enter opens it.
TEST_F(PickerTest, KeysThatMoveInTheListSelectTheRowEnterOpens) {
    Savegames(game + "/save", {"a.sav", "b.sav", "c.sav"});
    const struct {
        std::vector<QKeyCombination> keys;
        QString opened;  // empty: nothing
    } rows[] = {
        {{}, ""},
        {{Qt::Key_Home}, "a.sav"},
        {{Qt::Key_Down}, "a.sav"},
        {{Qt::Key_End}, "b.sav"},
        {{Qt::Key_End, Qt::Key_Up}, "c.sav"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Home}, "a.sav"},
        {{Qt::Key_Home, Qt::Key_Up}, "a.sav"},
        {{Qt::Key_Right}, ""},
        {{Qt::Key_Home, Qt::ControlModifier | Qt::Key_Space, Qt::Key_Home}, "a.sav"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(&row - rows);
        Picker fresh;
        ASSERT_TRUE(fresh.Create());
        ASSERT_TRUE(ShowActive(Widget(fresh.GetSafeHwnd())));
        auto* view =
            qobject_cast<QTreeWidget*>(Widget(fresh.GetDlgItem(IDC_SAVEGAME_LIST)->GetSafeHwnd()));
        ASSERT_EQ(view->topLevelItem(0)->text(0), "a.sav");
        for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != view; ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), view);
        EXPECT_EQ(view->currentItem(), nullptr) << "no row shows the focus on the way in";
        for (QKeyCombination key : row.keys) {
            QTest::keyClick(view, key.key(), key.keyboardModifiers());
        }
        if (!row.opened.isEmpty()) {
            ASSERT_NE(view->currentItem(), nullptr);
            EXPECT_EQ(view->selectedItems(), QList<QTreeWidgetItem*>{view->currentItem()});
        }
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(fresh.opened,
                  row.opened.isEmpty() ? QStringList{} : QStringList{game + "/save/" + row.opened});
    }
}

// The picker's own open path, not replaced: the sheet shows the file's
// character, and OK writes the change into that file.
TEST_F(PickerTest, DoubleClickOpensTheSavegameAndOkWritesTheChange) {
    const QString folder = game + "/save";
    ASSERT_TRUE(QDir().mkpath(folder));
    dravik::test::RecordSpec character = dravik::test::SampleCharacter("Ann");
    character.base.Int(56, 37);  // age
    dravik::test::WriteFile((folder + "/Ann.sav").toStdString(),
                            dravik::test::BuildSavegame(character));
    Savegames(folder, {"Other.sav"});
    CDravikDlg real;
    ASSERT_TRUE(real.Create());
    app.m_pMainWnd = &real;
    ASSERT_TRUE(ShowActive(Widget(real.GetSafeHwnd())));
    auto* view =
        qobject_cast<QTreeWidget*>(Widget(real.GetDlgItem(IDC_SAVEGAME_LIST)->GetSafeHwnd()));
    ASSERT_EQ(view->topLevelItem(0)->text(0), "Ann.sav");

    QString caption;
    QString name;
    QString age;
    bool ended = false;
    WhenModalShows([&](QWidget* sheet) {
        caption = sheet->windowTitle();
        name = sheet->findChild<QLineEdit*>("id1005")->text();
        auto* ageEdit = sheet->findChild<QLineEdit*>("id1072");
        age = ageEdit->text();
        ageEdit->selectAll();
        QTest::keyClicks(ageEdit, "61");
        QTest::mouseClick(sheet->findChild<QPushButton*>("id1"), Qt::LeftButton);
        ended = !sheet->isVisible();
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualItemRect(view->topLevelItem(0)).center());

    EXPECT_EQ(caption, folder + "/Ann.sav");
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(age, "37");
    EXPECT_TRUE(ended) << "OK ends the sheet";
    EXPECT_TRUE(app.messages->texts.empty()) << app.messages->texts.size();
    CCharacterSave saved([](const std::string&) {});
    ASSERT_EQ(saved.Load((folder + "/Ann.sav").toLocal8Bit().constData()), 1);
    EXPECT_EQ(saved.GetAge(), 61);
}

// A save refused in a message box, then the sheet closing: each window has
// its owner, and the picker is the active window again, with the keyboard
// focus, so Esc reaches it at once.
TEST_F(PickerTest, FocusComesBackToThePickerAfterAMessageBoxAndTheSheet) {
    const QString folder = game + "/save";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Ann.sav";
    dravik::test::WriteFile(path.toStdString(),
                            dravik::test::BuildSavegame(dravik::test::SampleCharacter("Ann")));
    app.SetMessageBox(dravik::ui::PlatformMessageBox());
    CDravikDlg real;
    ASSERT_TRUE(real.Create());
    app.m_pMainWnd = &real;
    QWidget* picker = Widget(real.GetSafeHwnd());
    ASSERT_TRUE(ShowActive(picker));
    real.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST)->SetItemState(0, kItemSelected, kItemSelected);

    QWidget* sheetWindow = nullptr;
    QWidget* sheetOwner = nullptr;
    QWidget* boxOwner = nullptr;
    QString message;
    WhenModalShows([&](QWidget* sheet) {
        sheetWindow = sheet;
        sheetOwner = sheet->parentWidget();
        // Another program writes the savegame while the sheet is open.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("changed");
        file.close();
        WhenModalShows([&](QWidget* box) {
            boxOwner = box->parentWidget();
            message = box->findChild<QLabel*>("qt_msgbox_label")->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(sheet->focusWidget(), Qt::Key_Return);  // OK
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(Widget(real.GetDlgItem(kIdOk)->GetSafeHwnd())),
                      Qt::LeftButton);

    EXPECT_TRUE(message.contains("was changed by another program")) << message.toStdString();
    EXPECT_EQ(sheetOwner, picker);
    EXPECT_EQ(boxOwner, sheetWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == picker; }, 2000))
        << "the active window is "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : "none")
               .toStdString();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), picker);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible()) << "Esc reached the picker";
}

TEST_F(PickerTest, AboutButtonAndMenuItemShowTheAboutBox) {
    QDir().mkpath(game);
    Open();
    const QList<QAction*> actions = Widget(picker.GetSafeHwnd())->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    QAction* item = actions.back();
    EXPECT_EQ(item->text(), "&About Dravik...");

    QStringList titles;
    WhenModalShows([&](QWidget* window) { titles << window->windowTitle(); });
    item->trigger();
    WhenModalShows([&](QWidget* window) { titles << window->windowTitle(); });
    Click(Button(IDC_ABOUT));
    EXPECT_EQ(titles, (QStringList{"About Dravik", "About Dravik"}));
}

TEST_F(PickerTest, RightClickOnTheListOffersTheAboutItem) {
    QDir().mkpath(game);
    Open();
    QStringList texts;
    dravik::test::WhenPopupShows([&](QWidget* popup) {
        for (QAction* action : popup->actions()) {
            texts << action->text();
        }
    });
    QWidget* viewport = qobject_cast<QTreeWidget*>(Widget(List().GetSafeHwnd()))->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(texts.contains("&About Dravik...")) << texts.join('|').toStdString();
}

TEST_F(PickerTest, CancelEscAndCloseBoxEndThePicker) {
    QDir().mkpath(game);
    const std::function<void(QWidget*)> endings[] = {
        [](QWidget* w) { w->findChild<QPushButton*>("id2")->click(); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](QWidget* w) { w->close(); },
    };
    for (const auto& end : endings) {
        bool ended = false;
        WhenModalShows([&](QWidget* window) {
            end(window);
            // The helper would close a window left open; the key or click must.
            ended = !window->isVisible();
        });
        Picker modal;
        EXPECT_EQ(modal.DoModal(), kIdCancel);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(modal.opened.isEmpty());
    }
}

}  // namespace
