/*
 * Implements the message box and folder chooser interfaces with Qt dialogs. Both calls block until
 * the user answers, then hand the activation back through ActivateOwner before returning.
 */
#include "ui/Services.h"

#include "ui/FolderDialog.h"

#include <QMessageBox>

namespace dravik::ui {

namespace {

class WarningBox final : public IMessageBox {
public:
    void Show(QWidget* owner, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        ActivateOwner(owner);
    }
};

class FolderBrowser final : public IFolderBrowser {
public:
    std::optional<QString> Browse(QWidget* owner, const QString& prompt,
                                  const QString& start) override {
        const std::unique_ptr<FolderDialog> dialog = MakeFolderDialog(owner, prompt, start);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // Done before the result is looked at, so cancelling returns the activation too. The
        // dialog object outlives exec(), which is why Folder() can still be read below.
        ActivateOwner(owner);
        if (!accepted) {
            return std::nullopt;
        }
        return dialog->Folder();
    }
};

}  // namespace

// Builds the dialog without running it, so a caller can also use it without the blocking exec().
std::unique_ptr<FolderDialog> MakeFolderDialog(QWidget* owner, const QString& prompt,
                                               const QString& start) {
    return std::make_unique<FolderDialog>(owner, prompt, start);
}

void ActivateOwner(QWidget* owner) {
    // The owner may be a child widget, so its top-level window is activated; a null owner or a
    // hidden window is left alone.
    if (owner && owner->window()->isVisible()) {
        owner->window()->activateWindow();
    }
}

std::shared_ptr<IMessageBox> QtMessageBox() {
    return std::make_shared<WarningBox>();
}

std::shared_ptr<IFolderBrowser> QtFolderBrowser() {
    return std::make_shared<FolderBrowser>();
}

}  // namespace dravik::ui
