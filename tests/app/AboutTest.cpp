// The About box's text and its read-only edit.

#include "app/AboutDlg.h"
#include "res/Resources.h"
#include "tests/ui/Driver.h"
#include "tests/ui/qt/QtTestSupport.h"
#include <gtest/gtest.h>

#include <QLabel>

namespace {

using dravik::test::Q;
using dravik::test::TestApp;
using dravik::test::U;
using dravik::test::WhenModalShows;
using dravik::test::Widget;

TEST(AboutTest, ShowsTheTitleLineAndTheReadmeText) {
    TestApp app;
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(about.GetText(), "About Dravik");

    // The labels have no id; their texts and widths are read on Qt's side.
    QWidget* window = Widget(about.GetSafeHwnd());
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains("Dravik - Fallout Tactics Character Editor 3.20"));
    EXPECT_TRUE(labels.contains("See README.md at the top of Dravik's source."));
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_FALSE(label->text().contains("://") || label->text().contains("example"))
            << "Dravik has no web address";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << "shown whole on its one line";
    }

    const QString text = Q(about.m_text);
    EXPECT_TRUE(text.startsWith("DRAVIK README:\r\n\r\n\r\nThis is a character editor"));
    EXPECT_TRUE(text.endsWith("may not correspond to the ones in the editor."));
    EXPECT_TRUE(text.contains("unreasonable values.\r\n\r\nKnown Bugs/Features:\r\n\r\n- The age"))
        << "string 104 follows string 103 directly";
    EXPECT_EQ(text.count("\r\n"), 13);
    EXPECT_EQ(Q(about.GetControlText(dravik::res::IDC_README)), text);

    const dravik::ui::WindowHandle readme =
        about.GetDlgItem(dravik::res::IDC_README)->GetSafeHwnd();
    dravik::test::Type(readme, "xyz");
    EXPECT_EQ(Q(about.GetControlText(dravik::res::IDC_README)), text) << "it cannot be changed";
    dravik::test::Press(readme, dravik::test::Key::SelectAll);
    EXPECT_EQ(dravik::test::SelectedText(readme), about.m_text) << "but it can be selected";
}

TEST(AboutTest, OkEnterAndEscEndTheBox) {
    TestApp app;
    using dravik::test::Key;
    using dravik::test::Press;
    using dravik::ui::WindowHandle;
    const std::function<void(CAboutDlg&, WindowHandle)> endings[] = {
        [](CAboutDlg& about, WindowHandle) {
            dravik::test::Click(about.GetDlgItem(dravik::ui::kIdOk)->GetSafeHwnd());
        },
        [](CAboutDlg&, WindowHandle w) { Press(w, Key::Return); },
        [](CAboutDlg&, WindowHandle w) { Press(w, Key::Escape); },
    };
    const int results[] = {dravik::ui::kIdOk, dravik::ui::kIdOk, dravik::ui::kIdCancel};
    for (int i = 0; i < 3; ++i) {
        bool ended = false;
        CAboutDlg about;
        WhenModalShows([&](WindowHandle window) {
            endings[i](about, window);
            ended = !dravik::test::IsVisible(window);
        });
        EXPECT_EQ(about.DoModal(), results[i]);
        EXPECT_TRUE(ended);
    }
}

}  // namespace
