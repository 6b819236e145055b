/*
 * Lets a test act on a window whose own event loop blocks the test's code. A timer is started
 * before the window opens; the nested loop then fires it, and the tick that finds a new visible
 * window runs the action and closes what is left open. If time runs out, the test fails and the
 * open popups and modal windows are closed so the blocked call returns.
 */
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/Native.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace dravik::test {

namespace {

// Polls for a new window of the kind `current` finds; see WhenModalShows.
void WhenShows(QWidget* (*current)(), std::function<void(QWidget*)> action, int timeoutMs) {
    // A window already open does not count. QPointer turns null if that window is destroyed, so a
    // new one at the same address is not taken for it.
    QPointer<QWidget> before = current();
    auto* timer = new QTimer(qApp);
    // Shared because the lambda's captures are const copies.
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        QWidget* window = current();
        if (window && window != before && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // The action may delete the window; the guard then reads null.
            QPointer<QWidget> guard = window;
            action(window);
            if (guard && guard->isVisible()) {
                guard->close();
            }
            return;
        }
        *waited += 10;
        if (*waited >= timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no window appeared";
            // Close whatever could be waiting, so the test ends.
            while (QWidget* open = QApplication::activePopupWidget()) {
                open->close();
            }
            while (QWidget* open = QApplication::activeModalWidget()) {
                open->close();
                // A window may refuse to close; hiding it keeps this loop from running forever.
                if (QApplication::activeModalWidget() == open) {
                    open->hide();
                }
            }
        }
    });
    timer->start();
}

}  // namespace

void WhenModalShows(std::function<void(QWidget*)> action, int timeoutMs) {
    WhenShows(&QApplication::activeModalWidget, std::move(action), timeoutMs);
}

void WhenPopupShows(std::function<void(QWidget*)> action, int timeoutMs) {
    WhenShows(&QApplication::activePopupWidget, std::move(action), timeoutMs);
}

// Returns false if the window is not active within two seconds.
bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, 2000);
}

QWidget* Widget(ui::WindowHandle window) {
    return ui::qt::WidgetOf(window);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string U(const QString& text) {
    return text.toStdString();
}

}  // namespace dravik::test
