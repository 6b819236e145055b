/*
 * Gives dialog windows their common frame and picks the control that starts with the focus.
 */
#include "ui/qt/DialogWindow.h"

namespace dravik::ui::qt {

void SetDialogWindowFlags(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void FocusFirstTabStop(QWidget* window) {
    if (!window) {
        return;
    }
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden, unlike isVisible, is false for a child whose window is not shown yet, so this
        // also works beforehand.
        if (child->focusPolicy() == Qt::StrongFocus && child->isEnabled() && !child->isHidden()) {
            child->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace dravik::ui::qt
