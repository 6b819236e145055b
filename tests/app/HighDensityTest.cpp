// On a screen with two device pixels per pixel (QT_SCALE_FACTOR=2, set where
// the test is registered) the title picture and the icon are drawn from
// their 2x images, not enlarged from the 1x ones.

#include "app/DravikDlg.h"
#include "res/Resources.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "ui/ResourceLoader.h"
#include "ui/qt/Images.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

namespace {

using dravik::test::Q;
using dravik::test::ShowActive;
using dravik::test::TestApp;
using dravik::test::U;
using dravik::test::Widget;

// The mean difference between horizontally neighbouring pixels: how much
// fine detail a picture holds.
double Detail(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 1; x < grey.width(); ++x) {
            sum += std::abs(int(line[x]) - int(line[x - 1]));
        }
    }
    return sum / (double(grey.width()) * grey.height());
}

TEST(HighDensityTest, TitlePictureAndIconAreDrawnFromTheirSharpImages) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0);
    const QIcon icon = dravik::ui::qt::IconImages(dravik::res::IDR_MAINFRAME);
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));

    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    TestApp app;
    CDravikDlg picker;
    ASSERT_TRUE(picker.Create());
    ASSERT_TRUE(ShowActive(Widget(picker.GetSafeHwnd())));
    QWidget* title = Widget(picker.GetDlgItem(dravik::res::IDC_TITLE_PICTURE)->GetSafeHwnd());
    const QImage shown = title->grab().toImage();
    ASSERT_EQ(shown.width(), 2 * title->width());

    // Halved and doubled again, a picture enlarged from the 1x image keeps
    // much of its detail (about half here); one drawn from the 2x image
    // loses far more (about seven tenths).
    const QImage reblurred =
        shown.scaled(shown.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(Detail(shown), 2.5 * Detail(reblurred))
        << Detail(shown) << " against " << Detail(reblurred);
}

}  // namespace
