#include "app/GameFolder.h"

#include "savegame/SavegameSearch.h"

#include <QFile>
#include <QFileInfo>

namespace dravik::app {

namespace {

#ifdef Q_OS_WIN
constexpr QChar kSeparator = u'\\';
#else
constexpr QChar kSeparator = u'/';
#endif

}  // namespace

QString DefaultGamePath(const QString& home) {
#ifdef Q_OS_WIN
    Q_UNUSED(home);
    return QStringLiteral("C:\\Program Files\\Fallout Tactics");
#else
    const QString wine = home + QStringLiteral("/.wine/drive_c/Program Files/Fallout Tactics");
    const QString candidates[] = {
        home + QStringLiteral("/.steam/steam/steamapps/common/Fallout Tactics"),
        home + QStringLiteral("/.local/share/Steam/steamapps/common/Fallout Tactics"),
        wine,
        home + QStringLiteral("/.wine/drive_c/GOG Games/Fallout Tactics"),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir()) {
            return candidate;
        }
    }
    return wine;
#endif
}

std::optional<SavegameFolder> FindSavegameFolder(const QString& gamePath) {
    const QByteArray game = QFile::encodeName(gamePath);
    const auto found = dravik::FindSavegames(game.toStdString());
    if (!found) {
        return std::nullopt;
    }
    SavegameFolder folder;
    QByteArray subfolder = QByteArray::fromStdString(found->subfolder);
    subfolder.replace('/', QFile::encodeName(QString(kSeparator)));
    folder.suffix = kSeparator + QFile::decodeName(subfolder);
    folder.folder = game + QFile::encodeName(QString(kSeparator)) + subfolder;
    for (const std::string& file : found->files) {
        folder.names << QByteArray::fromStdString(file);
        folder.files << QFile::decodeName(folder.names.back());
    }
    return folder;
}

QByteArrayList PickerRowNames(const SavegameFolder& folder) {
    std::vector<std::string> files;
    for (const QByteArray& name : folder.names) {
        files.push_back(name.toStdString());
    }
    QByteArrayList rows;
    for (const std::string& file : dravik::PickerRowOrder(files)) {
        rows << QByteArray::fromStdString(file);
    }
    return rows;
}

QStringList PickerRows(const SavegameFolder& folder) {
    QStringList rows;
    for (const QByteArray& name : PickerRowNames(folder)) {
        rows << QFile::decodeName(name);
    }
    return rows;
}

}  // namespace dravik::app
