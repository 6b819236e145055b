// The platform dialogs behind the seams: the real message box and the
// folder browser, which shows hidden folders and keeps no settings.

#include "tests/ui/qt/QtTestSupport.h"
#include "ui/Services.h"
#include "ui/qt/FolderDialog.h"
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

using dravik::test::Q;
using dravik::test::U;
using dravik::test::WhenModalShows;
using dravik::test::Widget;

// The platform folder browser, in Qt's strings.
std::optional<QString> Browse(const QString& prompt, const QString& start) {
    const std::optional<std::string> chosen =
        dravik::ui::PlatformFolderBrowser()->Browse(nullptr, U(prompt), U(start));
    return chosen ? std::optional<QString>(Q(*chosen)) : std::nullopt;
}

TEST(ServicesTest, MessageBoxIsModalWithOneOkAndAWarningIcon) {
    // Set inside the lambda, so the last line fails when the window was missing or of another
    // type.
    bool seen = false;
    WhenModalShows([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "dravik");
        EXPECT_EQ(box->text(), "Character data not found.");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
    });
    // Show blocks until the box is closed, so the handler has to be in place first; WhenModalShows
    // closes the box after the checks.
    dravik::ui::PlatformMessageBox()->Show(nullptr, "dravik", "Character data not found.");
    EXPECT_TRUE(seen);
}

// The names of every file and folder under `root`.
QStringList Tree(const QString& root) {
    QStringList names;
    // Hidden brings in names that start with a dot, which the iterator skips otherwise;
    // NoDotAndDotDot keeps out the entries for a folder itself and its parent.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << it.next();
    }
    // QDirIterator promises no order; sorting makes two listings of the same tree equal.
    names.sort();
    return names;
}

TEST(ServicesTest, FolderBrowserListsHiddenFoldersOnly) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(".wine/drive_c"));
    ASSERT_TRUE(QDir(root.path()).mkpath("Games"));
    QFile file(root.path() + "/notes.txt");
    // Opening for writing creates the file, which the browser must leave out.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    dravik::ui::qt::FolderDialog dialog(nullptr, "t", root.path());
    EXPECT_EQ(dialog.Folder(), QDir::toNativeSeparators(root.path()));
    QFileSystemModel* model = dialog.Model();
    const QModelIndex index = model->index(root.path());
    // QFileSystemModel reads folders in a thread of its own, so the rows arrive while events run.
    // Two are expected, .wine and Games: drive_c lies one level down and notes.txt is no folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(index) == 2; }, 5000))
        << model->rowCount(index);
    QStringList names;
    for (int row = 0; row < model->rowCount(index); ++row) {
        names << model->fileName(model->index(row, 0, index));
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{".wine", "Games"})) << "folders, hidden ones too, no files";
    EXPECT_EQ(model->filePath(dialog.Tree()->currentIndex()), root.path());

    // Choosing a folder in the tree shows it in the path line.
    dialog.Tree()->setCurrentIndex(model->index(root.path() + "/.wine"));
    EXPECT_EQ(dialog.Folder(), QDir::toNativeSeparators(root.path() + "/.wine"));
}

// Sets HOME to a folder of the test's own while it lives.
class HomeFolder {
public:
    // Both members are ready before the body runs, so the old value is saved and the temporary
    // folder exists before HOME changes.
    HomeFolder() : m_old(qgetenv("HOME")) { qputenv("HOME", path().toLocal8Bit()); }
    // Runs before the members are destroyed, so HOME has its old value back by the time the
    // temporary folder is removed.
    ~HomeFolder() { qputenv("HOME", m_old); }
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_old;
};

// The dialog the user sees: a plain title, the prompt above the folders, and
// the given folder chosen, or the nearest that exists.
TEST(ServicesTest, FolderBrowserShowsThePromptAndOpensAtTheStartingFolder) {
    const HomeFolder home;
    const QString game = home.path() + "/Games/Fallout Tactics";
    ASSERT_TRUE(QDir().mkpath(game + "/core/user/save"));
    // Each start with the folder that must open. A trailing slash is dropped; of game/gone/deeper
    // neither gone nor deeper exists, so the search climbs two levels to game; an empty or
    // relative start opens the home folder.
    const struct {
        QString start;
        QString opened;
    } rows[] = {
        {game + "/core/user/save/", game + "/core/user/save"},
        {QDir::toNativeSeparators(game), game},
        {game + "/gone/deeper", game},
        {"~/Games", home.path() + "/Games"},
        {"", home.path()},
        {"relative/Fallout Tactics", home.path()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start.toStdString());
        bool seen = false;
        WhenModalShows([&](QWidget* window) {
            auto* dialog = dynamic_cast<dravik::ui::qt::FolderDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), "Browse For Folder");
            auto* prompt = dialog->findChild<QLabel*>("prompt");
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->text(), "Select your Fallout Tactics Directory:");
            EXPECT_TRUE(prompt->isVisible());
            EXPECT_LT(prompt->geometry().bottom(), dialog->Tree()->geometry().top())
                << "the prompt stands above the folders";
            EXPECT_EQ(dialog->findChild<QLineEdit*>("path")->text(),
                      QDir::toNativeSeparators(row.opened));
            // The model's paths use forward slashes on all platforms, so this compares with the
            // plain path, and the path line above with the native one.
            EXPECT_EQ(dialog->Model()->filePath(dialog->Tree()->currentIndex()), row.opened);
            // In sight once the folders around it have been read and sorted.
            QTest::qWait(300);
            QTreeView* tree = dialog->Tree();
            // visualRect is in viewport coordinates, and for a row not laid out it is empty, which
            // contains() rejects; so this holds once the current item is wholly in view.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return tree->viewport()->rect().contains(
                        tree->visualRect(tree->currentIndex()));
                },
                1000));
            // OK without touching anything must return the folder the dialog opened at.
            window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(Browse("Select your Fallout Tactics Directory:", row.start),
                  QDir::toNativeSeparators(row.opened));
        EXPECT_TRUE(seen);
    }
}

TEST(ServicesTest, FolderBrowserTakesAChosenOrTypedFolderAndNothingWhenCancelled) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Fallout Tactics"));
    const QString game = QDir::toNativeSeparators(root.path() + "/Fallout Tactics");

    // The start exists, so OK would return it; nullopt can come from the cancelling alone.
    WhenModalShows([](QWidget* window) { window->close(); });
    EXPECT_EQ(Browse("t", game), std::nullopt);
    WhenModalShows([](QWidget* window) {
        window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(Browse("t", game), std::nullopt);

    WhenModalShows([&](QWidget* window) {
        auto* path = window->findChild<QLineEdit*>("path");
        ASSERT_NE(path, nullptr) << window->metaObject()->className();
        // The line already holds the starting folder, and typed keys would be added to it.
        path->clear();
        QTest::keyClicks(path, game + "/nowhere");
        QPushButton* ok = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled()) << "a folder that does not exist cannot be chosen";
        // Return must not accept the dialog while OK is disabled; it stays open, and the same line
        // then takes a good path.
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        path->clear();
        QTest::keyClicks(path, game);
        QTest::keyClick(path, Qt::Key_Return);
    });
    EXPECT_EQ(Browse("t", root.path()), game);

    // A leading "~" is the home folder.
    const HomeFolder home;
    ASSERT_TRUE(QDir(home.path()).mkpath("x"));
    // With HOME set to the temporary folder, "~/x" gives its x and "~" the folder itself; the
    // browser starts at root, so neither result can come from the start.
    for (const QString& typed : {QString("~/x"), QString("~")}) {
        WhenModalShows([&](QWidget* window) {
            auto* path = window->findChild<QLineEdit*>("path");
            path->clear();
            QTest::keyClicks(path, typed);
            QTest::keyClick(path, Qt::Key_Return);
        });
        EXPECT_EQ(Browse("t", root.path()),
                  QDir::toNativeSeparators(typed == "~" ? home.path() : home.path() + "/x"));
    }
}

// The program keeps no settings: the folder browser, cancelled or not, leaves
// nothing behind in the home folder or the user's configuration folder.
TEST(ServicesTest, FolderBrowserWritesNoSettings) {
    const QString home = QDir::homePath();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Taken before the first dialog opens. The listings hold names, so a file or folder added or
    // removed by either run shows as a difference.
    const QStringList homeBefore = Tree(home);
    const QStringList configBefore = Tree(config);

    WhenModalShows([](QWidget* window) { window->close(); });
    Browse("t", home);
    // The second run accepts the starting folder, since settings might be written on OK and not on
    // cancel.
    WhenModalShows([](QWidget* window) {
        window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(Browse("t", home), QDir::toNativeSeparators(home));

    EXPECT_EQ(Tree(home), homeBefore);
    EXPECT_EQ(Tree(config), configBefore);
}

}  // namespace
