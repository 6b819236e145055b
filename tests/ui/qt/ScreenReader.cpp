// What a screen reader learns on Linux: Qt's accessible interface of each
// widget, as the AT-SPI bridge reads it.

#include "tests/ui/ScreenReader.h"

#include "tests/ui/qt/QtTestSupport.h"
#include "ui/qt/Native.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>

namespace dravik::test {

namespace {

QAccessibleInterface* Accessible(ui::WindowHandle control) {
    return QAccessible::queryAccessibleInterface(Widget(control));
}

}  // namespace

std::string AccessibleName(ui::WindowHandle control) {
    QAccessibleInterface* accessible = Accessible(control);
    return accessible ? U(accessible->text(QAccessible::Name)) : std::string();
}

bool IsButton(ui::WindowHandle control) {
    return qobject_cast<QAbstractButton*>(Widget(control)) != nullptr;
}

bool IsPageTabList(ui::WindowHandle control) {
    QAccessibleInterface* accessible = Accessible(control);
    return accessible && accessible->role() == QAccessible::PageTabList;
}

std::vector<ui::WindowHandle> TabStops(ui::WindowHandle window) {
    std::vector<ui::WindowHandle> stops;
    // Where a widget hands its focus on, Tab stops at the one it hands to.
    for (QWidget* widget : Widget(window)->findChildren<QWidget*>()) {
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy()) {
            stops.push_back(ui::qt::HandleOf(widget));
        }
    }
    return stops;
}

}  // namespace dravik::test
