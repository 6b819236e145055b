/*
 * Lets the user choose an existing folder from a tree or by typing its path. The path line holds
 * the answer: Folder and accept read it, not the tree. Moving in the tree rewrites the line, and
 * typing a folder moves the tree. m_following is set while the code itself moves the tree, so that
 * this is not taken for the user's doing. m_touched, once set, stays set and ends the automatic
 * scrolling that runs while the model loads.
 */
#include "ui/qt/FolderDialog.h"

#include "ui/qt/DialogWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace dravik::ui::qt {

namespace {

// `path` ('/' separators) with a leading "~" or "~/" standing for the home
// folder, as a shell reads it.
QString ExpandHome(const QString& path) {
    // "~/music" becomes the home folder plus "/music"; "~name" is left as it is.
    if (path == u'~' || path.startsWith(QStringLiteral("~/"))) {
        return QDir::homePath() + path.mid(1);
    }
    return path;
}

// Where the dialog opens for `wanted`: that folder, else its nearest existing
// parent, else the home folder.
QString StartFolder(const QString& wanted) {
    const QString path = ExpandHome(QDir::fromNativeSeparators(wanted));
    // A relative path would depend on the working directory, so it counts as no wish at all.
    if (path.isEmpty() || QDir::isRelativePath(path)) {
        return QDir::homePath();
    }
    QString folder = QDir::cleanPath(path);
    // Climbs one level at a time: for "/a/b/c" where only "/a" exists it tries "/a/b", then stops
    // at "/a". The root is its own parent, which ends the loop if nothing on the way is a folder.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) {
            return QDir::homePath();
        }
        folder = parent;
    }
    return folder;
}

}  // namespace

FolderDialog::FolderDialog(QWidget* owner, const QString& prompt, const QString& start)
    : QDialog(owner),
      m_model(new QFileSystemModel(this)),
      m_tree(new QTreeView(this)),
      m_path(new QLineEdit(this)) {
    SetDialogWindowFlags(this);
    setWindowTitle(QStringLiteral("Browse For Folder"));
    setWindowModality(Qt::ApplicationModal);

    // Keeps the tree from renaming, moving or deleting anything on disk.
    m_model->setReadOnly(true);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::Hidden | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());

    m_tree->setModel(m_model);
    // Leaves only the name column; size, type and date are of no use here.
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

    auto* promptLabel = new QLabel(prompt, this);
    promptLabel->setObjectName(QStringLiteral("prompt"));
    // Otherwise Qt could take a prompt with tags in it for rich text.
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->setWordWrap(true);
    auto* label = new QLabel(QStringLiteral("&Folder:"), this);
    label->setBuddy(m_path);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(m_tree, 1);
    layout->addWidget(label);
    layout->addWidget(m_path);
    layout->addWidget(buttons);
    resize(480, 420);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Without the m_following test, a path being typed would be rewritten under the
                // cursor as the tree followed it.
                if (current.isValid() && !m_following) {
                    m_path->setText(QDir::toNativeSeparators(m_model->filePath(current)));
                }
            });
    connect(m_path, &QLineEdit::textEdited, this, &FolderDialog::PathEdited);
    // The tree fills and sorts in the background, and folders read or sorted
    // above the chosen one push it down; whenever that happens, the chosen
    // folder is brought back into view, until the user turns to the tree.
    auto* follow = new QTimer(this);
    // A burst of model signals keeps restarting this one timer, so the tree scrolls once
    // afterwards and not for each signal.
    follow->setSingleShot(true);
    connect(follow, &QTimer::timeout, this, [this] {
        // Looked up afresh from the path line, as the model may not have known the folder earlier.
        const QModelIndex chosen = m_model->index(QDir::fromNativeSeparators(Folder()));
        if (!m_touched && chosen.isValid()) {
            ShowChosen(chosen);
        }
    });
    const auto later = [follow] { follow->start(0); };
    connect(m_model, &QFileSystemModel::directoryLoaded, follow, later);
    connect(m_model, &QFileSystemModel::rowsInserted, follow, later);
    connect(m_model, &QFileSystemModel::layoutChanged, follow, later);
    // Has to come before the two connections below: Select expands the start folder without
    // setting m_following, which would count as the user's touch and stop the following at once.
    Select(StartFolder(start));
    // Scrolling to a folder opens its parents, which is not the user's doing.
    using Signal = void (QTreeView::*)(const QModelIndex&);
    for (Signal signal : {Signal(&QTreeView::expanded), Signal(&QTreeView::collapsed)}) {
        connect(m_tree, signal, this, [this] { m_touched = m_touched || !m_following; });
    }
    connect(m_tree, &QTreeView::pressed, this, [this] { m_touched = true; });
    // actionTriggered reports the user working the scroll bar; scrollTo sets the bar's value
    // directly and does not raise it.
    connect(m_tree->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { m_touched = true; });
    m_tree->setFocus();
}

void FolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring done before the window was shown used a provisional tree size, so it is repeated
    // now.
    ShowChosen(m_tree->currentIndex());
}

// Both calls raise signals, currentChanged from the new index and expanded from opening parents,
// so m_following must enclose them both.
void FolderDialog::ShowChosen(const QModelIndex& chosen) {
    m_following = true;
    m_tree->setCurrentIndex(chosen);
    m_tree->scrollTo(chosen, QAbstractItemView::PositionAtCenter);
    m_following = false;
}

QString FolderDialog::TypedPath() const {
    return ExpandHome(QDir::fromNativeSeparators(m_path->text()));
}

// Cleans up what was typed: "/tmp/x/../y/" gives "/tmp/y".
QString FolderDialog::Folder() const {
    return QDir::toNativeSeparators(QDir::cleanPath(TypedPath()));
}

void FolderDialog::Select(const QString& path) {
    const QModelIndex index = m_model->index(QDir::fromNativeSeparators(path));
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->expand(index);  // its subfolders are what the user looks for
        m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    // Written even when the model has no index for the path, and after the tree has moved, since
    // that move writes the line too.
    m_path->setText(QDir::toNativeSeparators(path));
    m_ok->setEnabled(QFileInfo(QDir::fromNativeSeparators(path)).isDir());
}

void FolderDialog::PathEdited() {
    // Runs at each edit, so a half-typed name disables OK until the text names a folder again.
    const QString typed = TypedPath();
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
    // Asks the disk again, because the folder may have gone since the last edit; the dialog then
    // stays open.
    if (QFileInfo(TypedPath()).isDir()) {
        QDialog::accept();
    }
}

}  // namespace dravik::ui::qt
