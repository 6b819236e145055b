#include "ui/Services.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace dravik::ui {

namespace {

class MessageBox final : public IMessageBox {
public:
    void Show(QWidget* owner, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
};

class FolderBrowser final : public IFolderBrowser {
public:
    std::optional<QString> Browse(QWidget* owner, const QString& title) override {
        const std::unique_ptr<QFileDialog> dialog = MakeFolderDialog(owner, title);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return QDir::toNativeSeparators(dialog->selectedFiles().front());
    }
};

}  // namespace

std::unique_ptr<QFileDialog> MakeFolderDialog(QWidget* owner, const QString& title) {
    auto dialog = std::make_unique<QFileDialog>(owner, title, QDir::homePath());
    dialog->setFileMode(QFileDialog::Directory);
    // Qt's own dialog, so that hidden folders can be listed.
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog->setFilter(QDir::AllDirs | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

std::shared_ptr<IMessageBox> QtMessageBox() {
    return std::make_shared<MessageBox>();
}

std::shared_ptr<IFolderBrowser> QtFolderBrowser() {
    return std::make_shared<FolderBrowser>();
}

}  // namespace dravik::ui
