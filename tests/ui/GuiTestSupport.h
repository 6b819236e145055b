#pragma once

#include "ui/Services.h"
#include "ui/WinApp.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

// What GUI tests need to drive Dravik's windows headless: the application
// object with recording dialogs, and a bounded way to answer a modal window.
namespace dravik::test {

using Strings = std::vector<std::string>;

// Records every message instead of showing it.
class MessageRecorder : public ui::IMessageBox {
public:
    void Show(ui::WindowHandle owner, const std::string& caption, const std::string& text) override;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
    std::function<void()> onShow;  // runs inside Show, e.g. to check focus
};

// Answers every folder request with `answer` (nullopt: cancelled) and
// records each request's prompt and starting folder.
class FolderAnswer : public ui::IFolderBrowser {
public:
    std::optional<std::string> Browse(ui::WindowHandle owner, const std::string& prompt,
                                      const std::string& start) override;
    std::optional<std::string> answer;
    std::vector<std::string> prompts;
    std::vector<std::string> starts;
};

// The application object of one test.
class TestApp : public CWinApp {
public:
    TestApp();
    std::shared_ptr<MessageRecorder> messages;
    std::shared_ptr<FolderAnswer> folders;
};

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
QWidget* Widget(const CWnd& window);
// Interface text (UTF-8) and Qt's.
QString Q(const std::string& text);
std::string U(const QString& text);

}  // namespace dravik::test

// Lets test failures print Qt strings readably.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
