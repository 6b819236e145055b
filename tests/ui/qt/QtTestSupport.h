#pragma once

#include "tests/ui/GuiTestSupport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <string>

class QWidget;

// What GUI tests that look inside the Qt backend's windows add: the widget
// behind a handle, Qt's strings, and the Qt forms of the bounded helpers.
namespace dravik::test {

// Arranges for `action` to run on the next modal window that opens within
// `timeoutMs`; the window is then closed if the action left it open. When no
// window appears in time, the test fails and every modal window is closed,
// so nothing waits forever.
void WhenModalShows(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// The same for the next popup menu.
void WhenPopupShows(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Shows a window and waits (bounded) until it is active, so focus works.
bool ShowActive(QWidget* window);

// The Qt widget behind a window of the layer.
QWidget* Widget(ui::WindowHandle window);
// Interface text (UTF-8) and Qt's.
QString Q(const std::string& text);
std::string U(const QString& text);

}  // namespace dravik::test

// Lets test failures print Qt strings readably.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
