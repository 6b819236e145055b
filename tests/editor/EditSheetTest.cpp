// The edit sheet over a builder-made savegame: what OK, Apply and Cancel
// write, counted at the file layer (one rename over the savegame per write).

#include "character/Character.h"
#include "editor/EditSheet.h"
#include "res/StatsPerksIds.h"
#include "savegame/FileLayer.h"
#include "tests/editor/PageFixture.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace dravik::test;
using namespace dravik::ui;

constexpr int kNameEdit = dravik::res::IDC_NAME;
constexpr int kExperienceEdit = dravik::res::IDC_EXPERIENCE;

// The native file layer, counting the writes that replace one file, and
// the reads and writes done with and without the wait cursor up.
class CountingFiles : public dravik::IFileLayer {
public:
    // Renames are matched against target as text, so it must be the path just as the savegame code
    // passes it to Rename.
    explicit CountingFiles(std::string target)
        : m_files(dravik::NativeFileLayer()), m_target(std::move(target)) {}
    // Successful renames onto the target. Sheets made by one test share this layer, so the count
    // runs on from one to the next unless the test resets it.
    int writes = 0;
    int failRenames = 0;  // so many renames fail with the platform's I/O error
    // These two count calls to ReadAt and WriteAt, not bytes: this one those made under the wait
    // cursor, the next those made without it.
    int waitedFor = 0;
    int notWaitedFor = 0;

    int OpenExisting(const std::string& path, dravik::FileHandle& handle) override {
        return m_files->OpenExisting(path, handle);
    }
    int StatHandle(dravik::FileHandle handle, dravik::FileStamp& stamp) override {
        return m_files->StatHandle(handle, stamp);
    }
    int StatPath(const std::string& path, dravik::FileStamp& stamp) override {
        return m_files->StatPath(path, stamp);
    }
    int ReadAt(dravik::FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
               std::size_t& done) override {
        // Looked at before the call is passed on, so what counts is the cursor's state as the work
        // begins.
        Seen();
        return m_files->ReadAt(handle, offset, buffer, size, done);
    }
    int WriteAt(dravik::FileHandle handle, std::uint64_t offset, const void* buffer,
                std::size_t size, std::size_t& done) override {
        Seen();
        return m_files->WriteAt(handle, offset, buffer, size, done);
    }
    int CreateTemporary(const std::string& directory, const std::string& likePath,
                        dravik::FileHandle& handle, std::string& path) override {
        return m_files->CreateTemporary(directory, likePath, handle, path);
    }
    int NameTemporary(dravik::FileHandle handle, const std::string& directory,
                      std::string& path) override {
        return m_files->NameTemporary(handle, directory, path);
    }
    int Sync(dravik::FileHandle handle) override { return m_files->Sync(handle); }
    // A save takes effect with the rename over the savegame, so this is where it is counted or
    // made to fail. An ordered failure returns before the real rename, which leaves the target as
    // it was, and is not counted as a write.
    int Rename(const std::string& from, const std::string& to) override {
        if (failRenames > 0) {
            --failRenames;
            return dravik::test::kIoError;
        }
        const int error = m_files->Rename(from, to);
        if (error == 0 && to == m_target) {
            ++writes;
        }
        return error;
    }
    int Remove(const std::string& path) override { return m_files->Remove(path); }
    int SyncDirectory(const std::string& directory) override {
        return m_files->SyncDirectory(directory);
    }
    int TryLock(dravik::FileHandle handle) override { return m_files->TryLock(handle); }
    void Unlock(dravik::FileHandle handle) override { m_files->Unlock(handle); }
    void RemoveStaleTemporaries(const std::string& directory) override {
        m_files->RemoveStaleTemporaries(directory);
    }
    int Close(dravik::FileHandle handle) override { return m_files->Close(handle); }
    std::string Describe(int error) const override { return m_files->Describe(error); }
    int OpenForReading(const std::string& path, dravik::FileHandle& handle) override {
        return m_files->OpenForReading(path, handle);
    }
    int ResolveLinks(const std::string& path, std::string& target) override {
        return m_files->ResolveLinks(path, target);
    }
    int SetLength(dravik::FileHandle handle, std::uint64_t size) override {
        return m_files->SetLength(handle, size);
    }
    bool IsAccessDenied(int error) const override { return m_files->IsAccessDenied(error); }
    bool IsLockHeld(int error) const override { return m_files->IsLockHeld(error); }

private:
    // The conditional picks one of the two counters itself, not a copy of its value, so the
    // increment lands in the member.
    void Seen() { ++(WaitCursorShown() ? waitedFor : notWaitedFor); }

    std::shared_ptr<dravik::IFileLayer> m_files;
    std::string m_target;
};

// The sheet over the sample character, made (the savegame read) but not
// shown, on the counting file layer.
class EditSheetTest : public PageFixture {
protected:
    // The order matters: the layer has to be in fileLayer and the savegame on disk before
    // MakeSheet, because making the sheet already reads the file. original keeps the bytes for
    // tests that expect no write.
    EditSheetTest() : files(std::make_shared<CountingFiles>(Path())) {
        character = SampleCharacter("Ann");
        original = BuildSavegame(character);
        fileLayer = files;
        WriteSavegame();
        MakeSheet(0);
    }
    // This member hides the function of the same name in dravik::test, so calls that press a key
    // spell out the namespace.
    void Press(int id) { dravik::test::Click(Sheet().GetDlgItem(id)->GetSafeHwnd()); }
    WindowHandle Button(int id) { return Sheet().GetDlgItem(id)->GetSafeHwnd(); }
    // Tabs on to `control`, as the player would, and presses `key` there.
    static void TabTo(WindowHandle control, Key key) {
        // The limit keeps a control that Tab cannot reach from looping for ever; the assert below
        // then reports it. That assert also needs a function returning void.
        for (int tabs = 0; tabs < 100 && Focused() != control; ++tabs) {
            dravik::test::Press(Focused(), Key::Tab);
        }
        ASSERT_EQ(Focused(), control);
        dravik::test::Press(control, key);
    }
    // The name and the age the file on disk holds now.
    std::string NameOnDisk() { return Reopen()->GetName(); }
    int AgeOnDisk() { return dravik::Character(*Reopen()).GetStatistic(dravik::Statistic::Age); }

    Bytes original;
    // The same object as the fixture's fileLayer, so a test can read the counts and order failures
    // while the sheet is using it.
    std::shared_ptr<CountingFiles> files;
};

TEST_F(EditSheetTest, OpensCaptionedByThePathOnTheFirstPage) {
    Show();
    EXPECT_EQ(Sheet().GetText(), Path());
    ASSERT_EQ(TabCount(Sheet()), 4);
    // In a tab's text a single & would underline the next letter; doubled, it shows as one &.
    EXPECT_EQ(TabText(Sheet(), 0), "Stats && Perks");
    EXPECT_EQ(TabText(Sheet(), 1), "Skills && Traits");
    EXPECT_EQ(TabText(Sheet(), 2), "Kills");
    EXPECT_EQ(TabText(Sheet(), 3), "Resistances");
    EXPECT_EQ(CurrentTab(Sheet()), 0);
    EXPECT_NE(Sheet().GetDlgItem(kIdOk), nullptr);
    EXPECT_NE(Sheet().GetDlgItem(kIdCancel), nullptr);
    EXPECT_NE(Sheet().GetDlgItem(kIdApplyNow), nullptr);
    EXPECT_EQ(Sheet().GetDlgItem(kIdHelp), nullptr);
    EXPECT_EQ(Text(kNameEdit), "Ann");
}

// OK saves once for each page that has been shown: 1 with the first page alone, 4 after a visit to
// the other three.
TEST_F(EditSheetTest, OkWritesOncePerPageShown) {
    Show();
    Press(kIdOk);
    EXPECT_EQ(files->writes, 1);
    EXPECT_FALSE(IsVisible(Sheet().GetSafeHwnd()));

    files->writes = 0;
    MakeSheet(0);
    Show();
    SetText(kNameEdit, "Bo");
    for (int tab = 1; tab < 4; ++tab) {
        ClickTab(tab);
    }
    Press(kIdOk);
    EXPECT_EQ(files->writes, 4);
    EXPECT_EQ(NameOnDisk(), "Bo") << "the last write holds every page's values";
}

TEST_F(EditSheetTest, ApplyThenCancelKeepsWhatApplyWrote) {
    Show();
    SetText(kNameEdit, "Cy");
    Press(kIdApplyNow);
    EXPECT_EQ(files->writes, 1);
    EXPECT_TRUE(IsVisible(Sheet().GetSafeHwnd()));
    SetText(kNameEdit, "Di");
    // Leaving the page with "Di" typed in it must not write either: the count stays at the one
    // from Apply.
    ClickTab(2);
    Press(kIdCancel);
    EXPECT_EQ(files->writes, 1);
    EXPECT_EQ(NameOnDisk(), "Cy");
}

// Apply, disabled once it has saved, hands the keys back: to the field the
// player was in when Apply was clicked or its Alt key pressed, to OK when a
// key pressed on Apply itself applied. What is typed next lands there, and
// never in the name.
TEST_F(EditSheetTest, KeysAfterApplyGoBackWhereThePlayerWas) {
    using dravik::res::IDC_AGE;
    const struct {
        const char* how;
        std::function<void()> apply;
        bool backToAge;  // else to OK
    } presses[] = {
        {"click", [this] { dravik::test::Click(Button(kIdApplyNow)); }, true},
        {"Alt+A", [this] { PressMnemonic(Control(IDC_AGE), 'a'); }, true},
        {"Space on Apply", [this] { TabTo(Button(kIdApplyNow), Key::Space); }, false},
        {"Enter on Apply", [this] { TabTo(Button(kIdApplyNow), Key::Return); }, false},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.how);
        // Each way of applying gets its own sheet, as the round ends by closing it with OK.
        Open(0);
        const WindowHandle age = Control(IDC_AGE);
        // Selecting everything makes 41 replace the old age instead of being added to it.
        dravik::test::Press(age, Key::SelectAll);
        dravik::test::Type(age, "41");
        press.apply();
        EXPECT_EQ(AgeOnDisk(), 41);
        EXPECT_FALSE(IsEnabled(Button(kIdApplyNow)));
        EXPECT_EQ(Focused(), press.backToAge ? age : Button(kIdOk));

        // The 7 tells where the keys go. Back in the age field it replaces the whole 41, giving 7
        // and not 417, so the text there must be selected on return. On the OK button a digit does
        // nothing, and 41 stays.
        dravik::test::Type(Focused(), "7");
        EXPECT_EQ(Text(kNameEdit), "Ann");
        EXPECT_EQ(Text(IDC_AGE), press.backToAge ? "7" : "41");
        dravik::test::Press(Focused(), Key::Return);  // OK, the default button
        EXPECT_FALSE(IsVisible(Sheet().GetSafeHwnd()));
        EXPECT_EQ(NameOnDisk(), "Ann");
        EXPECT_EQ(AgeOnDisk(), press.backToAge ? 7 : 41);
    }
}

// Reading the savegame as the sheet opens, and writing it on Apply and OK,
// show the wait cursor; it is gone again as soon as they are done.
TEST_F(EditSheetTest, ReadingAndWritingShowTheWaitCursor) {
    EXPECT_GT(files->waitedFor, 0) << "the savegame was read as the sheet was made";
    EXPECT_FALSE(WaitCursorShown());
    Show();
    for (const int button : {kIdApplyNow, kIdOk}) {
        SetText(kNameEdit, button == kIdOk ? "Ok" : "Apply");
        // Reset for each button, so that the read at opening or the Apply cannot stand in for this
        // press. writes runs on instead: 1 after Apply, 2 after OK.
        files->waitedFor = 0;
        Press(button);
        EXPECT_EQ(files->writes, button == kIdOk ? 2 : 1);
        EXPECT_GT(files->waitedFor, 0);
        EXPECT_FALSE(WaitCursorShown());
    }
    // Not reset in between, so it takes in the opening read as well as both saves.
    EXPECT_EQ(files->notWaitedFor, 0);
    EXPECT_EQ(NameOnDisk(), "Ok");
}

TEST_F(EditSheetTest, CancelAloneLeavesTheFileUntouched) {
    Show();
    SetText(kNameEdit, "Ed");
    ClickTab(1);
    Press(kIdCancel);
    EXPECT_EQ(files->writes, 0);
    // Compared byte for byte, so a change anywhere in the file shows, not just one in the name.
    EXPECT_EQ(ReadFile(Path()), original);
}

TEST_F(EditSheetTest, RefusedFieldKeepsTheSheetOpenAndWritesNothing) {
    Show();
    SetText(kExperienceEdit, "");
    Press(kIdOk);
    // An empty field is no integer: OK is refused with a single message, and the focus goes to the
    // field at fault.
    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_TRUE(IsVisible(Sheet().GetSafeHwnd()));
    EXPECT_EQ(Sheet().GetActiveIndex(), 0);
    EXPECT_EQ(Focused(), Control(kExperienceEdit));
    // Apply and a change of page are refused over the same field, so page 0 stays active and
    // nothing reaches the disk.
    Press(kIdApplyNow);
    ClickTab(3);
    EXPECT_EQ(Sheet().GetActiveIndex(), 0);
    EXPECT_EQ(files->writes, 0);
    EXPECT_EQ(ReadFile(Path()), original);
}

TEST_F(EditSheetTest, AFailedSaveKeepsTheSheetOpenWithTheEditsToTryAgain) {
    Show();
    SetText(kNameEdit, "Gil");
    // One rename fails and the next goes through: the first OK leaves the sheet open, the second
    // saves, and writes ends at 1.
    files->failRenames = 1;
    Press(kIdOk);
    ASSERT_EQ(app.messages->texts.size(), 1);
    EXPECT_TRUE(app.messages->texts[0].ends_with("The file on disk is unchanged."));
    EXPECT_TRUE(IsVisible(Sheet().GetSafeHwnd()));
    EXPECT_EQ(ReadFile(Path()), original);
    EXPECT_EQ(Text(kNameEdit), "Gil");

    Press(kIdOk);
    EXPECT_FALSE(IsVisible(Sheet().GetSafeHwnd()));
    EXPECT_EQ(files->writes, 1);
    EXPECT_EQ(NameOnDisk(), "Gil");
}

TEST_F(EditSheetTest, DoModalRunsUntilOkAndEveryOpeningReadsTheFileAfresh) {
    // Set up before DoModal, which does not return until the sheet closes; the callback does the
    // player's part while it runs.
    WhenModalShows([&](WindowHandle) {
        SetText(kNameEdit, "Flo");
        Press(kIdOk);
    });
    EXPECT_EQ(Sheet().DoModal(), kIdOk);
    EXPECT_EQ(files->writes, 1);

    // A new sheet reads the file again and so finds "Flo" there. This time the callback presses
    // nothing, and the result expected is Cancel; the text is copied out while the sheet is still
    // up.
    MakeSheet(0);
    std::string shown;
    WhenModalShows([&](WindowHandle) { shown = Text(kNameEdit); });
    EXPECT_EQ(Sheet().DoModal(), kIdCancel);
    EXPECT_EQ(shown, "Flo");
}

}  // namespace
