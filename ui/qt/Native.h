#pragma once

#include "ui/Types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

class CWnd;

// The Qt backend's side of the layer's handles: a WindowHandle is the
// address of the widget.
namespace dravik::ui {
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

// A control's text as the conventions see it (edits: CR LF line breaks).
QString ControlText(const QWidget* widget);
void SetControlText(QWidget* widget, const QString& text);
// Selects the whole text of an edit.
void SelectAllText(QWidget* widget);

}  // namespace qt
}  // namespace dravik::ui
