// The savegame picker on temporary game folders: the default folder, the
// search order, the row order, the path extension, "Change...", opening, the
// keys of its list and the About item.

#include "app/DravikDlg.h"
#include "character/Character.h"
#include "res/Resources.h"
#include "res/StatsPerksIds.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/Environment.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "ui/ControlState.h"
#include "ui/Controls.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace dravik::res;
using namespace dravik::ui;
using namespace dravik::test;
using Names = std::vector<std::string>;

// The picker with the edit sheet replaced by a record of what it opens.
class Picker : public CDravikDlg {
public:
    Names opened;

protected:
    void OpenSavegame(const std::string& path) override { opened.push_back(path); }
};

// `relative` ("core/user/save") with the platform's separators.
std::string Native(std::string relative) {
    std::replace(relative.begin(), relative.end(), '/', kSeparator);
    return relative;
}

std::string Join(const std::string& folder, const std::string& relative) {
    return folder + kSeparator + Native(relative);
}

class PickerTest : public ::testing::Test {
protected:
    void Savegames(const std::string& folder, const Names& names) {
        std::filesystem::create_directories(Utf8Path(folder));
        for (const std::string& name : names) {
            WriteFile(Join(folder, name), {});
        }
    }
    void Open() {
        ASSERT_TRUE(picker.Create());
        app.m_pMainWnd = &picker;
        ASSERT_TRUE(ShowActive(picker.GetSafeHwnd()));
    }
    CListCtrl& List() { return *picker.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST); }
    Names Rows() {
        Names rows;
        for (int i = 0; i < List().GetItemCount(); ++i) {
            rows.push_back(List().GetItemText(i, 0));
            EXPECT_EQ(List().GetItemText(i, 1), List().GetItemText(i, 0));
        }
        return rows;
    }
    std::string PathShown() { return picker.GetControlText(IDC_GAME_PATH); }
    WindowHandle Button(int id) { return picker.GetDlgItem(id)->GetSafeHwnd(); }
    void Select(int row) { List().SetItemState(row, kItemSelected, kItemSelected); }

    // The default game folder lies in the test's own folder: in the Wine
    // prefix under HOME on Linux, under Program Files (x86) on Windows.
    TempDir root;
#ifdef _WIN32
    EnvironmentVariable programs{"ProgramFiles(x86)", root.Path()};
    std::string game = Join(root.Path(), "Fallout Tactics");
#else
    EnvironmentVariable home{"HOME", root.Path()};
    EnvironmentVariable prefix{"WINEPREFIX", std::nullopt};
    std::string game = Join(root.Path(), ".wine/drive_c/Program Files/Fallout Tactics");
#endif
    TestApp app;
    Picker picker;
};

TEST_F(PickerTest, StartsInTheDefaultFolderAndExtendsItOnce) {
    Savegames(Join(game, "core/user/save"), {"a.sav", "b.sav", "c.sav", "d.sav"});
    Savegames(Join(game, "save"), {"other.sav"});
    Open();
    EXPECT_EQ(picker.GetText(), "Dravik");
    const std::string found = Join(game, "core/user/save/");
    EXPECT_EQ(picker.GetGamePath(), found);
    EXPECT_EQ(PathShown(), found) << "writing the path must not search again below it";
    EXPECT_EQ(Rows(), (Names{"a.sav", "d.sav", "c.sav", "b.sav"}));
    EXPECT_EQ(List().GetNextItem(-1, kNextSelected), -1);

    EXPECT_EQ(ColumnHeading(List().GetSafeHwnd(), 0), "Savegame");
    EXPECT_EQ(ColumnHeading(List().GetSafeHwnd(), 1), "Name");
    EXPECT_EQ(List().GetColumnWidth(0), 80);
    EXPECT_EQ(List().GetColumnWidth(1), 239);
    // Labels, headings and rows: each shows its whole text.
    for (const Label& label : Labels(picker.GetSafeHwnd())) {
        EXPECT_TRUE(label.whole) << label.text;
    }
}

TEST_F(PickerTest, MixedCaseFoldersAreFoundAndShownAsOnDisk) {
    Savegames(Join(game, "Core/User/SAVE"), {"Mine.SAV"});
    Open();
    EXPECT_EQ(PathShown(), Join(game, "Core/User/SAVE/"));
    EXPECT_EQ(Rows(), Names{"Mine.SAV"});
}

#ifndef _WIN32
// A name that is not valid UTF-8 (copied from Windows into a Wine prefix)
// is shown with a replacement character but opened by its bytes on disk.
// Windows names are UTF-16 and always have a UTF-8 form.
TEST_F(PickerTest, ANameThatIsNotUtf8IsOpenedByItsBytes) {
    Savegames(game + "/save", {"b.sav"});
    const std::string latin1 = game + "/save/caf\xe9.sav";
    WriteFile(latin1, BuildSavegame(SampleCharacter("Zoe")));
    Open();
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().GetItemText(1, 0), "caf\xef\xbf\xbd.sav");
    Select(1);
    Click(Button(kIdOk));
    ASSERT_EQ(picker.opened, Names{latin1});
    CCharacterSave document([](const std::string&) {});
    EXPECT_EQ(document.Load(latin1.c_str()), 1);
    EXPECT_STREQ(document.GetName(), "Zoe");
}
#endif

TEST_F(PickerTest, NoSavegamesLeavesTheListEmptyAndThePathAsIs) {
    std::filesystem::create_directories(Utf8Path(game));
    Open();
    EXPECT_EQ(PathShown(), game);
    EXPECT_EQ(List().GetItemCount(), 0);
    Click(Button(kIdOk));
    EXPECT_TRUE(picker.opened.empty());
    EXPECT_TRUE(IsVisible(picker.GetSafeHwnd()));
}

TEST_F(PickerTest, ChangeSearchesTheChosenFolderAndCancelChangesNothing) {
    Savegames(Join(game, "save"), {"first.sav"});
    TempDir other;
    Savegames(Join(other.Path(), "save"), {"mine.sav"});
    Savegames(Join(other.Path(), "user/save"), {"x.sav"});
    Open();

    app.folders->answer.reset();
    Click(Button(IDC_CHANGE_PATH));
    EXPECT_EQ(app.folders->prompts, Strings{"Select your Fallout Tactics Directory:"});
    EXPECT_EQ(app.folders->starts, Strings{Join(game, "save/")}) << "the folder shown";
    EXPECT_EQ(PathShown(), Join(game, "save/"));
    EXPECT_EQ(Rows(), Names{"first.sav"});

    app.folders->answer = other.Path();
    Click(Button(IDC_CHANGE_PATH));
    EXPECT_EQ(PathShown(), Join(other.Path(), "user/save/"));
    EXPECT_EQ(Rows(), Names{"x.sav"});

    std::filesystem::remove_all(Utf8Path(Join(other.Path(), "user")));
    Click(Button(IDC_CHANGE_PATH));
    EXPECT_EQ(app.folders->starts.back(), Join(other.Path(), "user/save/"));
    EXPECT_EQ(PathShown(), Join(other.Path(), "save/"));
    Select(0);
    Click(Button(kIdOk));
    EXPECT_EQ(picker.opened, Names{Join(other.Path(), "save/mine.sav")});
    EXPECT_EQ(Rows(), Names{"mine.sav"}) << "opening leaves the list as it was";
}

TEST_F(PickerTest, OpenEnterAndDoubleClickOpenTheSelectedSavegame) {
    Savegames(Join(game, "save"), {"a.sav", "b.sav"});
    Open();
    Select(1);
    Click(Button(kIdOk));
    Press(List().GetSafeHwnd(), Key::Return);
    DoubleClickRow(List().GetSafeHwnd(), 0);
    const std::string folder = Join(game, "save/");
    EXPECT_EQ(picker.opened, (Names{folder + "b.sav", folder + "b.sav", folder + "a.sav"}));
    EXPECT_TRUE(IsVisible(picker.GetSafeHwnd())) << "the picker stays";
}

// A player who tabs into the list finds the focus rectangle on the first
// row but no row chosen yet, so Enter opens nothing; the keys move from the
// focused row, every move selects the row it lands on (also one that stays
// there), and Enter opens it.
TEST_F(PickerTest, KeysThatMoveInTheListSelectTheRowEnterOpens) {
    Savegames(Join(game, "save"), {"a.sav", "b.sav", "c.sav"});
    const struct {
        std::vector<Key> keys;
        std::string opened;  // empty: nothing
    } rows[] = {
        {{}, ""},
        {{Key::Home}, "a.sav"},
        {{Key::Down}, "c.sav"},
        {{Key::Up}, "a.sav"},
        {{Key::End}, "b.sav"},
        {{Key::End, Key::Up}, "c.sav"},
        {{Key::Down, Key::Down, Key::Home}, "a.sav"},
        {{Key::Home, Key::Up}, "a.sav"},
        {{Key::Right}, ""},
        {{Key::Home, Key::ControlSpace, Key::Home}, "a.sav"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(&row - rows);
        Picker fresh;
        ASSERT_TRUE(fresh.Create());
        ASSERT_TRUE(ShowActive(fresh.GetSafeHwnd()));
        const WindowHandle list = fresh.GetDlgItem(IDC_SAVEGAME_LIST)->GetSafeHwnd();
        for (int tabs = 0; tabs < 10 && Focused() != list; ++tabs) {
            Press(Focused(), Key::Tab);
        }
        ASSERT_EQ(Focused(), list);
        EXPECT_EQ(FocusedRow(list), 0) << "the first row shows the focus on the way in";
        EXPECT_TRUE(ShowsFocusCue(list));
        for (const Key key : row.keys) {
            Press(list, key);
        }
        auto& view = *fresh.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST);
        if (!row.opened.empty()) {
            const int focused = FocusedRow(list);
            ASSERT_NE(focused, -1);
            EXPECT_EQ(view.GetNextItem(-1, kNextSelected), focused);
            EXPECT_EQ(view.GetNextItem(focused, kNextSelected), -1) << "one row selected";
        }
        Press(list, Key::Return);
        EXPECT_EQ(fresh.opened,
                  row.opened.empty() ? Names{} : Names{Join(game, "save/" + row.opened)});
    }
}

// The picker's own open path, not replaced: the sheet shows the file's
// character, and OK writes the change into that file.
TEST_F(PickerTest, DoubleClickOpensTheSavegameAndOkWritesTheChange) {
    const std::string folder = Join(game, "save");
    RecordSpec character = SampleCharacter("Ann");
    character.base.Int(56, 37);  // age
    Savegames(folder, {"Other.sav"});
    WriteFile(Join(folder, "Ann.sav"), BuildSavegame(character));
    CDravikDlg real;
    ASSERT_TRUE(real.Create());
    app.m_pMainWnd = &real;
    ASSERT_TRUE(ShowActive(real.GetSafeHwnd()));
    auto& list = *real.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST);
    ASSERT_EQ(list.GetItemText(0, 0), "Ann.sav");

    std::string caption;
    std::string name;
    std::string age;
    bool ended = false;
    WhenModalShows([&](WindowHandle sheet) {
        caption = Title(sheet);
        name = backend::ControlText(ControlIn(sheet, IDC_NAME));
        const WindowHandle ageEdit = ControlIn(sheet, IDC_AGE);
        age = backend::ControlText(ageEdit);
        Press(ageEdit, Key::SelectAll);
        Type(ageEdit, "61");
        Click(ControlIn(sheet, kIdOk));
        ended = !IsVisible(sheet);
    });
    DoubleClickRow(list.GetSafeHwnd(), 0);

    EXPECT_EQ(caption, Join(folder, "Ann.sav"));
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(age, "37");
    EXPECT_TRUE(ended) << "OK ends the sheet";
    EXPECT_TRUE(app.messages->texts.empty()) << app.messages->texts.size();
    CCharacterSave saved([](const std::string&) {});
    ASSERT_EQ(saved.Load(Join(folder, "Ann.sav").c_str()), 1);
    EXPECT_EQ(dravik::Character(saved).GetStatistic(dravik::Statistic::Age), 61);
}

// A save refused in the platform's message box, then the sheet closing:
// each window has its owner, and the picker is the active window again,
// with the keyboard focus, so Esc reaches it at once.
TEST_F(PickerTest, FocusComesBackToThePickerAfterAMessageBoxAndTheSheet) {
    const std::string folder = Join(game, "save");
    const std::string path = Join(folder, "Ann.sav");
    std::filesystem::create_directories(Utf8Path(folder));
    WriteFile(path, BuildSavegame(SampleCharacter("Ann")));
    app.SetMessageBox(PlatformMessageBox());
    CDravikDlg real;
    ASSERT_TRUE(real.Create());
    app.m_pMainWnd = &real;
    const WindowHandle picker = real.GetSafeHwnd();
    ASSERT_TRUE(ShowActive(picker));
    real.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST)->SetItemState(0, kItemSelected, kItemSelected);

    WindowHandle sheetWindow = nullptr;
    WindowHandle sheetOwner = nullptr;
    WindowHandle boxOwner = nullptr;
    std::string message;
    WhenModalShows([&](WindowHandle sheet) {
        sheetWindow = sheet;
        sheetOwner = Owner(sheet);
        // Another program writes the savegame while the sheet is open.
        std::ofstream(Utf8Path(path), std::ios::binary | std::ios::app) << "changed";
        WhenModalShows([&](WindowHandle box) {
            boxOwner = Owner(box);
            message = MessageText(box);
            Press(box, Key::Return);
        });
        // The sheet takes the focus as it becomes active; Return before that
        // would reach the picker's own OK button.
        ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == sheet; }));
        Press(Focused(), Key::Return);  // OK
    });
    Click(real.GetDlgItem(kIdOk)->GetSafeHwnd());

    EXPECT_NE(message.find("was changed by another program"), std::string::npos) << message;
    EXPECT_EQ(sheetOwner, picker);
    EXPECT_EQ(boxOwner, sheetWindow);
    EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == picker; }))
        << "the active window is " << Title(ActiveWindow());
    ASSERT_NE(Focused(), nullptr);
    Press(Focused(), Key::Escape);
    EXPECT_FALSE(IsVisible(picker)) << "Esc reached the picker";
}

TEST_F(PickerTest, AboutButtonAndSystemMenuItemShowTheAboutBox) {
    std::filesystem::create_directories(Utf8Path(game));
    Open();
    const std::vector<std::string> items = SystemMenuItems(picker.GetSafeHwnd());
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2], "") << "a separator";
    EXPECT_EQ(items.back(), "&About Dravik...");

    Strings titles;
    WhenModalShows([&](WindowHandle window) { titles.push_back(Title(window)); });
    ChooseSystemMenuItem(picker.GetSafeHwnd(), static_cast<int>(items.size()) - 1);
    WhenModalShows([&](WindowHandle window) { titles.push_back(Title(window)); });
    Click(Button(IDC_ABOUT));
    EXPECT_EQ(titles, (Strings{"About Dravik", "About Dravik"}));
}

TEST_F(PickerTest, CancelEscAndCloseBoxEndThePicker) {
    std::filesystem::create_directories(Utf8Path(game));
    const std::function<void(WindowHandle)> endings[] = {
        [](WindowHandle w) { Click(ControlIn(w, kIdCancel)); },
        [](WindowHandle w) { Press(w, Key::Escape); },
        [](WindowHandle w) { CloseWindow(w); },
    };
    for (const auto& end : endings) {
        bool ended = false;
        WhenModalShows([&](WindowHandle window) {
            end(window);
            // The helper would close a window left open; the key or click must.
            ended = !IsVisible(window);
        });
        Picker modal;
        EXPECT_EQ(modal.DoModal(), kIdCancel);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(modal.opened.empty());
    }
}

}  // namespace
