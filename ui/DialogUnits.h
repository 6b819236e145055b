#pragma once

namespace dravik::ui {

// Converts dialog units to pixels the classic way: x in quarters of the
// dialog font's average character width, y in eighths of its height, so a
// template keeps its proportions with any font at any size. The backend
// measures the font (the base units); the arithmetic is the same everywhere.
class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int X(int dlu) const;
    int Y(int dlu) const;

private:
    int m_baseX;
    int m_baseY;
};

// The horizontal base unit from the width of the 52 letters A-Z and a-z:
// their average width, rounded.
inline int BaseUnitFromLetters(int widthOf52Letters) {
    return (widthOf52Letters / 26 + 1) / 2;
}

}  // namespace dravik::ui
