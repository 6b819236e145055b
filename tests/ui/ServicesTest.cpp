// The platform dialogs behind the seams: the real message box and the
// folder browser's setup.

#include "tests/ui/GuiTestSupport.h"
#include "ui/Services.h"
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>

namespace {

using dravik::test::WhenModalShows;

TEST(ServicesTest, MessageBoxIsModalWithOneOkAndAWarningIcon) {
    bool seen = false;
    WhenModalShows([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "dravik");
        EXPECT_EQ(box->text(), "Character data not found.");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
    });
    dravik::ui::QtMessageBox()->Show(nullptr, "dravik", "Character data not found.");
    EXPECT_TRUE(seen);
}

TEST(ServicesTest, FolderBrowserShowsHiddenFoldersUnderItsTitle) {
    const auto dialog =
        dravik::ui::MakeFolderDialog(nullptr, "Select your Fallout Tactics Directory:");
    EXPECT_EQ(dialog->windowTitle(), "Select your Fallout Tactics Directory:");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_TRUE(dialog->filter() & QDir::Hidden);
}

TEST(ServicesTest, FolderBrowserCancelledGivesNothing) {
    WhenModalShows([](QWidget* window) { window->close(); });
    EXPECT_EQ(dravik::ui::QtFolderBrowser()->Browse(nullptr, "t"), std::nullopt);
}

}  // namespace
