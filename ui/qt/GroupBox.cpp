/*
 * Paints a group box by hand: two passes of the same outline, the second one pixel further right
 * and down in a lighter colour, give the etched look, and the title is drawn last into a gap in
 * the top line.
 */
#include "ui/qt/GroupBox.h"

#include <QPainter>

namespace dravik::ui::qt {

GroupFrame::GroupFrame(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    // Clicks pass through to whatever lies under the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupFrame::setText(const QString& text) {
    m_text = text;
    update();
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The top line runs through the middle of the title's height.
    const int top = metrics.height() / 2;
    const int textX = metrics.averageCharWidth() + 2;
    const int textWidth =
        m_text.isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, m_text).width() + 4;
    // The -2 leaves room for the shifted second pass.
    const QRect frame = rect().adjusted(0, top, -2, -2);
    const QColor colours[] = {palette().color(QPalette::Mid), palette().color(QPalette::Light)};
    for (int pass = 0; pass < 2; ++pass) {
        const QRect r = frame.translated(pass, pass);
        painter.setPen(colours[pass]);
        if (textWidth > 0) {
            // With textX 8 and textWidth 40, the first pass stops at 6 and resumes at 46.
            painter.drawLine(r.left(), r.top(), r.left() + textX - 2, r.top());
            painter.drawLine(r.left() + textX + textWidth - 2, r.top(), r.right(), r.top());
        } else {
            painter.drawLine(r.topLeft(), r.topRight());
        }
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (textWidth > 0) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(QRect(textX, 0, textWidth, metrics.height()),
                         Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, m_text);
    }
}

}  // namespace dravik::ui::qt
