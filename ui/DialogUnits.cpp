#include "ui/DialogUnits.h"

namespace dravik::ui {

namespace {

// a × b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int DialogUnits::X(int dlu) const {
    return MulDiv(dlu, m_baseX, 4);
}

int DialogUnits::Y(int dlu) const {
    return MulDiv(dlu, m_baseY, 8);
}

}  // namespace dravik::ui
