// The edit sheet over a builder-made savegame: what OK, Apply and Cancel
// write, counted at the file layer (one rename over the savegame per write).

#include "character/Character.h"
#include "editor/EditSheet.h"
#include "res/StatsPerksIds.h"
#include "savegame/FileLayer.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace dravik::test;
using namespace dravik::ui;

constexpr int kNameEdit = 1005;
constexpr int kExperienceEdit = 1073;

// The native file layer, counting the writes that replace one file, and
// the reads and writes done with and without the wait cursor up.
class CountingFiles : public dravik::IFileLayer {
public:
    explicit CountingFiles(std::string target)
        : m_files(dravik::NativeFileLayer()), m_target(std::move(target)) {}
    int writes = 0;
    int failRenames = 0;  // so many renames fail with the platform's I/O error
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
    void Seen() { ++(WaitCursorShown() ? waitedFor : notWaitedFor); }

    std::shared_ptr<dravik::IFileLayer> m_files;
    std::string m_target;
};

class EditSheetTest : public ::testing::Test {
protected:
    EditSheetTest()
        : path(dir.File("Ann.sav")),
          original(BuildSavegame(SampleCharacter("Ann"))),
          files(std::make_shared<CountingFiles>(path)) {
        WriteFile(path, original);
        sheet = std::make_unique<CDravikEditSheet>(path, path, nullptr, 0, files);
    }
    void Open() {
        ASSERT_TRUE(sheet->Create());
        ASSERT_TRUE(ShowActive(sheet->GetSafeHwnd()));
    }
    WindowHandle Control(int id) {
        CWnd* control = sheet->GetActivePage()->GetDlgItem(id);
        return control ? control->GetSafeHwnd() : nullptr;
    }
    std::string Text(int id) { return sheet->GetActivePage()->GetControlText(id); }
    void SetText(int id, std::string_view text) {
        sheet->GetActivePage()->GetDlgItem(id)->SetText(text);
    }
    void Press(int id) { Click(sheet->GetDlgItem(id)->GetSafeHwnd()); }
    void ClickTab(int index) { dravik::test::ClickTab(*sheet, index); }
    WindowHandle Button(int id) { return sheet->GetDlgItem(id)->GetSafeHwnd(); }
    // Tabs on to `control`, as the player would, and presses `key` there.
    static void TabTo(WindowHandle control, Key key) {
        for (int tabs = 0; tabs < 100 && Focused() != control; ++tabs) {
            dravik::test::Press(Focused(), Key::Tab);
        }
        ASSERT_EQ(Focused(), control);
        dravik::test::Press(control, key);
    }
    // The name and the age the file on disk holds now.
    std::string NameOnDisk() {
        CCharacterSave document([](const std::string&) {});
        EXPECT_EQ(document.Load(path.c_str()), 1);
        return document.GetName();
    }
    int AgeOnDisk() {
        CCharacterSave document([](const std::string&) {});
        EXPECT_EQ(document.Load(path.c_str()), 1);
        return dravik::Character(document).GetStatistic(dravik::Statistic::Age);
    }

    TestApp app;
    TempDir dir;
    std::string path;
    Bytes original;
    std::shared_ptr<CountingFiles> files;
    std::unique_ptr<CDravikEditSheet> sheet;
};

TEST_F(EditSheetTest, OpensCaptionedByThePathOnTheFirstPage) {
    Open();
    EXPECT_EQ(sheet->GetText(), path);
    ASSERT_EQ(TabCount(*sheet), 4);
    EXPECT_EQ(TabText(*sheet, 0), "Stats && Perks");
    EXPECT_EQ(TabText(*sheet, 1), "Skills && Traits");
    EXPECT_EQ(TabText(*sheet, 2), "Kills");
    EXPECT_EQ(TabText(*sheet, 3), "Resistances");
    EXPECT_EQ(CurrentTab(*sheet), 0);
    EXPECT_NE(sheet->GetDlgItem(kIdOk), nullptr);
    EXPECT_NE(sheet->GetDlgItem(kIdCancel), nullptr);
    EXPECT_NE(sheet->GetDlgItem(kIdApplyNow), nullptr);
    EXPECT_EQ(sheet->GetDlgItem(kIdHelp), nullptr);
    EXPECT_EQ(Text(kNameEdit), "Ann");
}

TEST_F(EditSheetTest, OkWritesOncePerPageShown) {
    Open();
    Press(kIdOk);
    EXPECT_EQ(files->writes, 1);
    EXPECT_FALSE(IsVisible(sheet->GetSafeHwnd()));

    files->writes = 0;
    sheet = std::make_unique<CDravikEditSheet>(path, path, nullptr, 0, files);
    Open();
    SetText(kNameEdit, "Bo");
    for (int tab = 1; tab < 4; ++tab) {
        ClickTab(tab);
    }
    Press(kIdOk);
    EXPECT_EQ(files->writes, 4);
    EXPECT_EQ(NameOnDisk(), "Bo") << "the last write holds every page's values";
}

TEST_F(EditSheetTest, ApplyThenCancelKeepsWhatApplyWrote) {
    Open();
    SetText(kNameEdit, "Cy");
    Press(kIdApplyNow);
    EXPECT_EQ(files->writes, 1);
    EXPECT_TRUE(IsVisible(sheet->GetSafeHwnd()));
    SetText(kNameEdit, "Di");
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
        {"click", [this] { Click(Button(kIdApplyNow)); }, true},
        {"Alt+A", [this] { PressMnemonic(Control(IDC_AGE), 'a'); }, true},
        {"Space on Apply", [this] { TabTo(Button(kIdApplyNow), Key::Space); }, false},
        {"Enter on Apply", [this] { TabTo(Button(kIdApplyNow), Key::Return); }, false},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.how);
        WriteFile(path, original);
        sheet = std::make_unique<CDravikEditSheet>(path, path, nullptr, 0, files);
        Open();
        const WindowHandle age = Control(IDC_AGE);
        dravik::test::Press(age, Key::SelectAll);
        Type(age, "41");
        press.apply();
        EXPECT_EQ(AgeOnDisk(), 41);
        EXPECT_FALSE(IsEnabled(Button(kIdApplyNow)));
        EXPECT_EQ(Focused(), press.backToAge ? age : Button(kIdOk));

        Type(Focused(), "7");
        EXPECT_EQ(Text(kNameEdit), "Ann");
        EXPECT_EQ(Text(IDC_AGE), press.backToAge ? "7" : "41");
        dravik::test::Press(Focused(), Key::Return);  // OK, the default button
        EXPECT_FALSE(IsVisible(sheet->GetSafeHwnd()));
        EXPECT_EQ(NameOnDisk(), "Ann");
        EXPECT_EQ(AgeOnDisk(), press.backToAge ? 7 : 41);
    }
}

// Reading the savegame as the sheet opens, and writing it on Apply and OK,
// show the wait cursor; it is gone again as soon as they are done.
TEST_F(EditSheetTest, ReadingAndWritingShowTheWaitCursor) {
    EXPECT_GT(files->waitedFor, 0) << "the savegame was read as the sheet was made";
    EXPECT_FALSE(WaitCursorShown());
    Open();
    for (const int button : {kIdApplyNow, kIdOk}) {
        SetText(kNameEdit, button == kIdOk ? "Ok" : "Apply");
        files->waitedFor = 0;
        Press(button);
        EXPECT_EQ(files->writes, button == kIdOk ? 2 : 1);
        EXPECT_GT(files->waitedFor, 0);
        EXPECT_FALSE(WaitCursorShown());
    }
    EXPECT_EQ(files->notWaitedFor, 0);
    EXPECT_EQ(NameOnDisk(), "Ok");
}

TEST_F(EditSheetTest, CancelAloneLeavesTheFileUntouched) {
    Open();
    SetText(kNameEdit, "Ed");
    ClickTab(1);
    Press(kIdCancel);
    EXPECT_EQ(files->writes, 0);
    EXPECT_EQ(ReadFile(path), original);
}

TEST_F(EditSheetTest, RefusedFieldKeepsTheSheetOpenAndWritesNothing) {
    Open();
    SetText(kExperienceEdit, "");
    Press(kIdOk);
    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_TRUE(IsVisible(sheet->GetSafeHwnd()));
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    EXPECT_EQ(Focused(), Control(kExperienceEdit));
    Press(kIdApplyNow);
    ClickTab(3);
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    EXPECT_EQ(files->writes, 0);
    EXPECT_EQ(ReadFile(path), original);
}

TEST_F(EditSheetTest, AFailedSaveKeepsTheSheetOpenWithTheEditsToTryAgain) {
    Open();
    SetText(kNameEdit, "Gil");
    files->failRenames = 1;
    Press(kIdOk);
    ASSERT_EQ(app.messages->texts.size(), 1);
    EXPECT_TRUE(app.messages->texts[0].ends_with("The file on disk is unchanged."));
    EXPECT_TRUE(IsVisible(sheet->GetSafeHwnd()));
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_EQ(Text(kNameEdit), "Gil");

    Press(kIdOk);
    EXPECT_FALSE(IsVisible(sheet->GetSafeHwnd()));
    EXPECT_EQ(files->writes, 1);
    EXPECT_EQ(NameOnDisk(), "Gil");
}

TEST_F(EditSheetTest, DoModalRunsUntilOkAndEveryOpeningReadsTheFileAfresh) {
    WhenModalShows([&](WindowHandle) {
        SetText(kNameEdit, "Flo");
        Press(kIdOk);
    });
    EXPECT_EQ(sheet->DoModal(), kIdOk);
    EXPECT_EQ(files->writes, 1);

    sheet = std::make_unique<CDravikEditSheet>(path, path, nullptr, 0, files);
    std::string shown;
    WhenModalShows([&](WindowHandle) { shown = Text(kNameEdit); });
    EXPECT_EQ(sheet->DoModal(), kIdCancel);
    EXPECT_EQ(shown, "Flo");
}

}  // namespace
