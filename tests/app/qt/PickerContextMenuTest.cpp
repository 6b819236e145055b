// The Qt backend has no system menu to extend; the window's own items (the
// About item) are offered on a right click instead, on the list too.

#include "app/DravikDlg.h"
#include "res/Resources.h"
#include "tests/builder/Environment.h"
#include "tests/builder/TempDir.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "ui/Controls.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTreeWidget>

namespace {

using namespace dravik::test;

TEST(PickerContextMenuTest, RightClickOnTheListOffersTheAboutItem) {
    TempDir home;
    EnvironmentVariable homeVariable("HOME", home.Path());
    TestApp app;
    CDravikDlg picker;
    ASSERT_TRUE(picker.Create());
    ASSERT_TRUE(ShowActive(Widget(picker.GetSafeHwnd())));
    QStringList texts;
    WhenPopupShows([&](QWidget* popup) {
        for (QAction* action : popup->actions()) {
            texts << action->text();
        }
    });
    auto* list = qobject_cast<QTreeWidget*>(
        Widget(picker.GetDlgItem(dravik::res::IDC_SAVEGAME_LIST)->GetSafeHwnd()));
    ASSERT_NE(list, nullptr);
    QWidget* viewport = list->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(texts.contains("&About Dravik...")) << texts.join('|').toStdString();
}

}  // namespace
