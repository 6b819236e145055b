#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

// The two platform dialogs the layer opens for the application. They sit
// behind interfaces so tests can record what would be shown and answer at
// once, instead of a window that waits for a user.
namespace dravik::ui {

class FolderDialog;

// The message box of the dialog conventions: modal, one OK button,
// exclamation (warning) icon, `caption` as title.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual void Show(QWidget* owner, const QString& caption, const QString& text) = 0;
};

// A folder chooser: shows `prompt` above the folders, opens at `start` (or
// its nearest existing parent); nullopt when the user cancels.
class IFolderBrowser {
public:
    virtual ~IFolderBrowser() = default;
    virtual std::optional<QString> Browse(QWidget* owner, const QString& prompt,
                                          const QString& start) = 0;
};

std::shared_ptr<IMessageBox> QtMessageBox();

// Called when a modal window that `owner` owns has closed: asks for the
// owner's window to be the active one again. Window managers do not all hand
// the activation back to the owner of a closed window; some leave it on the
// closed one, and keys then go nowhere until the user clicks a window.
void ActivateOwner(QWidget* owner);
// Dravik's FolderDialog; it shows hidden folders, so ~/.steam and ~/.wine can
// be reached.
std::shared_ptr<IFolderBrowser> QtFolderBrowser();
// The dialog QtFolderBrowser runs (made, not shown), for checking its setup.
std::unique_ptr<FolderDialog> MakeFolderDialog(QWidget* owner, const QString& prompt,
                                               const QString& start);

}  // namespace dravik::ui
