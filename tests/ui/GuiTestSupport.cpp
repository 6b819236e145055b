/*
 * Keeps GUI tests from waiting on a person: messages are recorded and folder requests answered at
 * once. The constructor makes both recorders, then registers them with the UI layer, sharing them
 * with the test that reads them.
 */
#include "tests/ui/GuiTestSupport.h"

namespace dravik::test {

void MessageRecorder::Show(ui::WindowHandle, const std::string& caption, const std::string& text) {
    captions.push_back(caption);
    texts.push_back(text);
    if (onShow) {
        onShow();
    }
}

std::optional<std::string> FolderAnswer::Browse(ui::WindowHandle, const std::string& prompt,
                                                const std::string& start) {
    prompts.push_back(prompt);
    starts.push_back(start);
    return answer;
}

TestApp::TestApp()
    : messages(std::make_shared<MessageRecorder>()), folders(std::make_shared<FolderAnswer>()) {
    SetMessageBox(messages);
    SetFolderBrowser(folders);
}

}  // namespace dravik::test
