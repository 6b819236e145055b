#pragma once

#include "ui/Types.h"

#include <memory>
#include <optional>
#include <string>

// The two platform dialogs the layer opens for the application. They sit
// behind interfaces so tests can record what would be shown and answer at
// once, instead of a window that waits for a user. Text is UTF-8.
namespace dravik::ui {

// The message box of the dialog conventions: modal, one OK button,
// exclamation (warning) icon, `caption` as title.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual void Show(WindowHandle owner, const std::string& caption, const std::string& text) = 0;
};

// A folder chooser: shows `prompt` with the folders, opens at `start` (or
// its nearest existing parent); nullopt when the user cancels.
class IFolderBrowser {
public:
    virtual ~IFolderBrowser() = default;
    virtual std::optional<std::string> Browse(WindowHandle owner, const std::string& prompt,
                                              const std::string& start) = 0;
};

// The platform's own, which the application object starts with.
std::shared_ptr<IMessageBox> PlatformMessageBox();
std::shared_ptr<IFolderBrowser> PlatformFolderBrowser();

}  // namespace dravik::ui
