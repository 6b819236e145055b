/*
 * Lets the user pick a folder from a tree or by typing its path, and keeps the two in step. The
 * path line holds the answer: Folder() and accept() read it and not the tree. A new current item
 * in the tree is copied into the line unless m_following is set, which marks moves that start from
 * the line. The model reads folders in the background, so the tree is re-centred after each read
 * until m_touched is set.
 */
#include "ui/FolderDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace dravik::ui {

FolderDialog::FolderDialog(QWidget* owner, const QString& title, const QString& start)
    : QDialog(owner),
      m_model(new QFileSystemModel(this)),
      m_tree(new QTreeView(this)),
      m_path(new QLineEdit(this)) {
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);

    m_model->setReadOnly(true);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());

    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column) {
        m_tree->hideColumn(column);
    }
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setObjectName(QStringLiteral("folders"));
    m_path->setObjectName(QStringLiteral("path"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &FolderDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FolderDialog::reject);

    auto* label = new QLabel(QStringLiteral("&Folder:"), this);
    label->setBuddy(m_path);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(label);
    layout->addWidget(m_path);
    layout->addWidget(buttons);
    resize(480, 420);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !m_following) {
                    m_path->setText(QDir::toNativeSeparators(m_model->filePath(current)));
                }
            });
    // textEdited is emitted for typing but not for setText, so a path copied from the tree does
    // not come back as an edit.
    connect(m_path, &QLineEdit::textEdited, this, &FolderDialog::PathEdited);
    // The tree fills and sorts in the background; whenever a folder has been
    // read, the chosen one is brought back into view, until the user turns
    // to the tree.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        // Put off until control is back in the event loop, so that the model and the tree are done
        // with the signal before the scroll.
        QTimer::singleShot(0, this, [this] {
            if (!m_touched) {
                const QModelIndex chosen = m_model->index(QDir::fromNativeSeparators(Folder()));
                m_following = true;
                m_tree->setCurrentIndex(chosen);
                m_following = false;
                m_tree->scrollTo(chosen, QAbstractItemView::PositionAtCenter);
            }
        });
    });
    // Must come before the connections below: Select expands a folder, and that signal would set
    // m_touched and end the re-centring at once.
    Select(start);
    using Signal = void (QTreeView::*)(const QModelIndex&);
    for (Signal signal : {Signal(&QTreeView::expanded), Signal(&QTreeView::collapsed),
                          Signal(&QTreeView::pressed)}) {
        connect(m_tree, signal, this, [this] { m_touched = true; });
    }
    m_tree->setFocus();
}

void FolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scroll in Select ran before the dialog was laid out, so it is repeated once the tree has
    // its size.
    m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QString FolderDialog::Folder() const {
    // cleanPath works on '/' separators, hence the conversion before it and back after it:
    // "/home/a/../b/" comes out as "/home/b" where '/' is native.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(m_path->text())));
}

void FolderDialog::Select(const QString& path) {
    const QModelIndex index = m_model->index(QDir::fromNativeSeparators(path));
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->expand(index);  // its subfolders are what the user looks for
        m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    // Written last because setCurrentIndex above has put the tree's form of the path here; the
    // caller's text replaces it.
    m_path->setText(QDir::toNativeSeparators(path));
    m_ok->setEnabled(QFileInfo(QDir::fromNativeSeparators(path)).isDir());
}

void FolderDialog::PathEdited() {
    const QString typed = QDir::fromNativeSeparators(m_path->text());
    const bool folder = QFileInfo(typed).isDir();
    m_ok->setEnabled(folder);
    if (folder) {
        // The tree follows a typed folder without rewriting the line.
        m_following = true;
        const QModelIndex index = m_model->index(typed);
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
        m_following = false;
    }
}

void FolderDialog::accept() {
    // Checked again, since the folder may have gone after OK was enabled; the dialog then stays
    // open.
    if (QFileInfo(QDir::fromNativeSeparators(m_path->text())).isDir()) {
        QDialog::accept();
    }
}

}  // namespace dravik::ui
