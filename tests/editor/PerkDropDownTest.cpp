// The perk combo box drops its list to the height its template gives (the
// box plus about eleven rows) under every Qt style, also those that would
// open it as a popup as tall as the screen.

#include "res/StatsPerksIds.h"
#include "tests/editor/PageFixture.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "ui/DialogUnits.h"
#include "ui/qt/Fonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>

namespace {

using dravik::test::Focused;
using dravik::test::Key;
using dravik::test::PageFixture;
using dravik::test::Press;
using dravik::test::Widget;

class PerkDropDownTest : public PageFixture {
protected:
    ~PerkDropDownTest() override { QApplication::setStyle(QStyleFactory::create(m_style)); }

private:
    QString m_style = QApplication::style()->name();
};

TEST_F(PerkDropDownTest, ListDropsToTheTemplateHeightUnderEveryStyle) {
    const QStringList styles = QStyleFactory::keys();
    ASSERT_FALSE(styles.isEmpty());
    for (const QString& style : styles) {
        SCOPED_TRACE(style.toStdString());
        QApplication::setStyle(QStyleFactory::create(style));
        Open(0);
        CWnd* control = Sheet().GetActivePage()->GetDlgItem(dravik::res::IDC_PERK_COMBO);
        ASSERT_NE(control, nullptr);
        auto* combo = qobject_cast<QComboBox*>(Widget(control->GetSafeHwnd()));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 90);

        combo->showPopup();
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        // The template's rectangle: 120 units from the box's top, dropped list
        // included.
        const dravik::ui::DialogUnits units = dravik::ui::qt::UnitsOf(combo->font());
        const int rowHeight = combo->view()->sizeHintForRow(0);
        EXPECT_LE(popup->height() + combo->height(), units.Y(120) + rowHeight)
            << "popup " << popup->height() << " px, box " << combo->height() << " px";
        EXPECT_GE(popup->height(), 8 * rowHeight) << "a list of about eleven rows";
        combo->hidePopup();
    }
}

}  // namespace
