// Modal windows on Qt: the loop, and the activation handed back to the
// owner once a modal window is gone.

#include "ui/Modal.h"

#include "ui/qt/Modal.h"
#include "ui/qt/Native.h"

#include <QDialog>

namespace dravik::ui {

namespace backend {

int RunModal(WindowHandle window) {
    auto* dialog = qobject_cast<QDialog*>(qt::WidgetOf(window));
    if (!dialog) {
        return kIdCancel;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog->exec();
}

WindowHandle OwnerOf(WindowHandle window) {
    QWidget* widget = qt::WidgetOf(window);
    return widget ? qt::HandleOf(widget->parentWidget()) : nullptr;
}

void ReturnActivation(WindowHandle owner) {
    qt::ActivateOwner(qt::WidgetOf(owner));
}

}  // namespace backend

namespace qt {

void ActivateOwner(QWidget* owner) {
    if (owner && owner->window()->isVisible()) {
        owner->window()->activateWindow();
    }
}

}  // namespace qt

}  // namespace dravik::ui
