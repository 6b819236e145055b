#include "ui/DialogUnits.h"

#include "ui/DialogTemplate.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace dravik::ui {

namespace {

// a × b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

QFont DialogFont(int points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(points > 0 ? points : 8);
    return font;
}

QFont DialogFont(const DialogTemplate& dialog) {
    return DialogFont(dialog.fontPoints);
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded.
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::X(int dlu) const {
    return MulDiv(dlu, m_baseX, 4);
}

int DialogUnits::Y(int dlu) const {
    return MulDiv(dlu, m_baseY, 8);
}

QRect DialogUnits::Rect(int x, int y, int cx, int cy) const {
    // Both edges are converted, so neighbouring controls meet exactly.
    return QRect(QPoint(X(x), Y(y)), QPoint(X(x + cx) - 1, Y(y + cy) - 1));
}

QSize DialogUnits::Size(int cx, int cy) const {
    return QSize(X(cx), Y(cy));
}

}  // namespace dravik::ui
