// The About box's text and its read-only edit.

#include "app/AboutDlg.h"
#include "res/Resources.h"
#include "tests/ui/GuiTestSupport.h"
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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
    QWidget* window = Widget(about.GetSafeHwnd());
    EXPECT_EQ(window->windowTitle(), "About Dravik");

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

    auto* edit = qobject_cast<QPlainTextEdit*>(
        Widget(about.GetDlgItem(dravik::res::IDC_README)->GetSafeHwnd()));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->textInteractionFlags() & Qt::TextSelectableByMouse);
    edit->setFocus();
    QTest::keyClicks(edit, "xyz");
    EXPECT_EQ(Q(about.GetControlText(dravik::res::IDC_README)), text) << "it cannot be changed";
}

TEST(AboutTest, OkEnterAndEscEndTheBox) {
    TestApp app;
    const std::function<void(QWidget*)> endings[] = {
        [](QWidget* w) { w->findChild<QPushButton*>("id1")->click(); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
    };
    const int results[] = {dravik::ui::kIdOk, dravik::ui::kIdOk, dravik::ui::kIdCancel};
    for (int i = 0; i < 3; ++i) {
        bool ended = false;
        WhenModalShows([&](QWidget* window) {
            endings[i](window);
            ended = !window->isVisible();
        });
        CAboutDlg about;
        EXPECT_EQ(about.DoModal(), results[i]);
        EXPECT_TRUE(ended);
    }
}

}  // namespace
