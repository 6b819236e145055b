/*
 * Decides which points of the control take a click and which state follows.
 */
#include "ui/qt/CheckBox.h"

namespace dravik::ui::qt {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

void CheckBox::nextCheckState() {
    const bool wasChecked = checkState() == Qt::Checked;
    // Qt turns tristate on when the program sets the partial state.
    setTristate(false);
    setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
}

bool CheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

}  // namespace dravik::ui::qt
