#pragma once

#include "ui/Services.h"
#include "ui/WinApp.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What every GUI test needs, whatever the backend: the application object
// with a message box and a folder browser that record and answer at once.
// The driver (tests/ui/Driver.h) does the typing and clicking.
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

}  // namespace dravik::test
