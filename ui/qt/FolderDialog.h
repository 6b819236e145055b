#pragma once

#include <QDialog>

#include <memory>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace dravik::ui::qt {

// The folder chooser behind "Change...": the prompt above a tree of the file
// system's folders, hidden ones included (so ~/.steam and ~/.wine can be
// reached), and a line with the chosen folder's path, which can also be
// typed; a leading "~" there stands for the home folder.
//
// It is ours rather than Qt's file dialog because that dialog stores its
// history, last folder and view in the user's settings file and reads them
// back on the next run; Dravik keeps no settings and writes no file but the
// savegame.
class FolderDialog : public QDialog {
public:
    // Opens at `start`; when that is not a folder, at its nearest existing
    // parent, and when it has none (or is relative), at the home folder.
    FolderDialog(QWidget* owner, const QString& prompt, const QString& start);
    Q_DISABLE_COPY_MOVE(FolderDialog)

    // The folder named in the path line ("~" expanded, native separators).
    QString Folder() const;
    // Selects `path` in the tree and shows it in the path line.
    void Select(const QString& path);
    QTreeView* Tree() const { return m_tree; }
    QFileSystemModel* Model() const { return m_model; }

    // OK takes the path line only when it names an existing folder.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PathEdited();
    // The path line's text with "~" expanded, '/' separators.
    QString TypedPath() const;
    // Makes `chosen` the current folder and scrolls it to the middle.
    void ShowChosen(const QModelIndex& chosen);

    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QLineEdit* m_path;
    QPushButton* m_ok;
    bool m_following = false;  // the tree is following a typed path
    bool m_touched = false;    // the user has opened, closed or clicked a folder, or scrolled
};

// The dialog the platform folder browser runs (made, not shown), for
// checking its setup.
std::unique_ptr<FolderDialog> MakeFolderDialog(QWidget* owner, const QString& prompt,
                                               const QString& start);

}  // namespace dravik::ui::qt
