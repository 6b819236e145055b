#pragma once

#include "ui/Types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

class CWnd;

// The Qt backend's side of the layer's handles: a WindowHandle is the
// address of the widget, and a WindowRef follows the widget and reads as
// null once Qt has deleted it.
namespace dravik::ui {

class WindowRef {
public:
    QPointer<QWidget> widget;
};

namespace qt {

inline QWidget* WidgetOf(WindowHandle window) {
    return reinterpret_cast<QWidget*>(window);
}

inline WindowHandle HandleOf(QWidget* widget) {
    return reinterpret_cast<WindowHandle>(widget);
}

// The widget behind a layer object, or nullptr.
QWidget* WidgetOf(const CWnd& window);

// Text across the layer's interface is UTF-8.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace qt
}  // namespace dravik::ui
