#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace dravik::ui {

struct DialogTemplate;

// The font a template is shown in. The templates name the classic 8-point
// dialog font; it is mapped to the platform's default user-interface family
// at the template's point size.
QFont DialogFont(const DialogTemplate& dialog);
QFont DialogFont(int points);

// Converts dialog units to pixels the classic way: x in quarters of the
// font's average character width, y in eighths of its height, so a template
// keeps its proportions with any font at any size.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int dlu) const;
    int Y(int dlu) const;
    QRect Rect(int x, int y, int cx, int cy) const;
    QSize Size(int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace dravik::ui
