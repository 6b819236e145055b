/*
 * Turns a dialog template's measurements into Qt terms: its point size gives a font, the font's
 * metrics give the dialog units, and those convert template positions and sizes to pixels.
 */
#include "ui/qt/Fonts.h"

#include "ui/DialogTemplate.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace dravik::ui::qt {

QFont DialogFont(int points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // QFont accepts only sizes above zero.
    font.setPointSize(points > 0 ? points : 8);
    return font;
}

QFont DialogFont(const DialogTemplate& dialog) {
    return DialogFont(dialog.fontPoints);
}

DialogUnits UnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits(BaseUnitFromLetters(letters), metrics.height());
}

QRect PixelRect(const DialogUnits& units, int x, int y, int cx, int cy) {
    // The corners given to QRect are both inside it, hence the - 1: edges at 10 and 60 cover
    // pixels 10 to 59.
    return QRect(QPoint(units.X(x), units.Y(y)), QPoint(units.X(x + cx) - 1, units.Y(y + cy) - 1));
}

QSize PixelSize(const DialogUnits& units, int cx, int cy) {
    return QSize(units.X(cx), units.Y(cy));
}

}  // namespace dravik::ui::qt
