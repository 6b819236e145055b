// Every numeric edit of the four pages shows, without scrolling, the widest
// number its up-down control can step to, and the Exp. and Skill Points
// edits any 32-bit number; measured on the real widgets with the real font,
// against the edit's text area; their labels keep their whole text.

#include "res/StatsPerksIds.h"
#include "tests/editor/PageFixture.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "ui/IntegerField.h"
#include "ui/qt/UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <climits>

namespace {

using dravik::test::Focused;
using dravik::test::Key;
using dravik::test::PageFixture;
using dravik::test::Press;
using dravik::test::Q;
using dravik::test::Widget;
using dravik::ui::FormatDialogInteger;

// The pixels an edit's text may take before it scrolls: the contents
// rectangle less QLineEdit's margin of 2 pixels on each side.
int TextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * 2;
}

// The pixels `text` takes in the edit, with the cursor behind it. (QLineEdit
// also keeps room for the font's most overhanging glyph on either side,
// which digits and the minus sign do not reach.)
int TextNeed(const QLineEdit& edit, const QString& text) {
    return edit.fontMetrics().horizontalAdvance(text) + 1;
}

class NumbersFitTest : public PageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(NumbersFitTest, EveryNumericEditShowsItsWidestNumber) {
    Open(GetParam());
    QWidget* page = Widget(Sheet().GetActivePage()->GetSafeHwnd());
    int checked = 0;
    const auto expectFits = [&](const QLineEdit& edit, const QString& widest) {
        SCOPED_TRACE(edit.objectName().toStdString() + " showing " + widest.toStdString());
        EXPECT_LE(TextNeed(edit, widest), TextRoom(edit))
            << "the edit is " << edit.width() << " pixels wide";
        EXPECT_TRUE(page->rect().contains(edit.geometry())) << "inside the page";
        ++checked;
    };
    for (QWidget* child : page->findChildren<QWidget*>()) {
        auto* upDown = dynamic_cast<dravik::ui::qt::UpDown*>(child);
        if (!upDown) {
            continue;
        }
        ASSERT_NE(upDown->Buddy(), nullptr);
        const QString lower = Q(FormatDialogInteger(upDown->Lower()));
        const QString upper = Q(FormatDialogInteger(upDown->Upper()));
        const QLineEdit& edit = *upDown->Buddy();
        expectFits(edit, TextNeed(edit, lower) > TextNeed(edit, upper) ? lower : upper);
        EXPECT_TRUE(page->rect().contains(upDown->geometry()));
    }
    if (GetParam() == 0) {
        for (const int id : {dravik::res::IDC_EXPERIENCE, dravik::res::IDC_SKILL_POINTS}) {
            expectFits(*qobject_cast<QLineEdit*>(Widget(Control(id))),
                       Q(FormatDialogInteger(INT_MIN)));
        }
    }
    const int expected[] = {20, 18, 43, 14};
    EXPECT_EQ(checked, expected[GetParam()]);

    // The labels beside them still show their whole text on one line.
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_TRUE(page->rect().contains(label->geometry()));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, NumbersFitTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
