// The platform's message box and folder browser on Qt.

#include "ui/Services.h"

#include "ui/qt/FolderDialog.h"
#include "ui/qt/Modal.h"
#include "ui/qt/Native.h"

#include <QMessageBox>

namespace dravik::ui {

namespace {

using qt::FromUtf8;
using qt::WidgetOf;

// Shows a warning with a single OK button and returns only once the user has closed it. The box
// lives on the stack, so nothing of it outlasts the call.
class WarningBox final : public IMessageBox {
public:
    void Show(WindowHandle owner, const std::string& caption, const std::string& text) override {
        QWidget* window = WidgetOf(owner);
        QMessageBox box(QMessageBox::Warning, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                        window);
        // Blocks input to the program's other windows too, not just the owner's.
        box.setWindowModality(Qt::ApplicationModal);
        // Runs its own event loop until the box closes, so the owner is activated only after that.
        box.exec();
        qt::ActivateOwner(window);
    }
};

class FolderBrowser final : public IFolderBrowser {
public:
    // Gives the chosen folder as UTF-8, or nullopt when the dialog was not accepted, so a caller
    // can tell cancelling from a choice.
    std::optional<std::string> Browse(WindowHandle owner, const std::string& prompt,
                                      const std::string& start) override {
        QWidget* window = WidgetOf(owner);
        const std::unique_ptr<qt::FolderDialog> dialog =
            qt::MakeFolderDialog(window, FromUtf8(prompt), FromUtf8(start));
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // The owner is activated on both outcomes, hence before the early return. The dialog
        // object still exists here, so its folder can be read afterwards.
        qt::ActivateOwner(window);
        if (!accepted) {
            return std::nullopt;
        }
        return qt::ToUtf8(dialog->Folder());
    }
};

}  // namespace

std::shared_ptr<IMessageBox> PlatformMessageBox() {
    return std::make_shared<WarningBox>();
}

std::shared_ptr<IFolderBrowser> PlatformFolderBrowser() {
    return std::make_shared<FolderBrowser>();
}

namespace qt {

std::unique_ptr<FolderDialog> MakeFolderDialog(QWidget* owner, const QString& prompt,
                                               const QString& start) {
    return std::make_unique<FolderDialog>(owner, prompt, start);
}

}  // namespace qt

}  // namespace dravik::ui
