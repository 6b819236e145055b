// The wait cursor on Qt: the application's override cursor, over every
// window of the program.

#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace dravik::ui::backend {

void ShowWaitCursor(bool shown) {
    static bool showing = false;
    if (!qGuiApp || shown == showing) {
        return;
    }
    if (shown) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    showing = shown;
}

}  // namespace dravik::ui::backend
