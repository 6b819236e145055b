#pragma once

#include "ui/Services.h"
#include "ui/WinApp.h"

#include <memory>
#include <string>
#include <vector>

// An application object whose message box records instead of showing, so
// no test can wait on a window nobody answers.
class RecordingApp : public CWinApp {
public:
    class Recorder : public dravik::ui::IMessageBox {
    public:
        void Show(dravik::ui::WindowHandle, const std::string& caption,
                  const std::string& text) override {
            captions.push_back(caption);
            texts.push_back(text);
        }
        std::vector<std::string> captions;
        std::vector<std::string> texts;
    };

    RecordingApp() { SetMessageBox(messages); }
    std::shared_ptr<Recorder> messages = std::make_shared<Recorder>();
};
