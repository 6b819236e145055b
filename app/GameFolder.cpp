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
    const auto found = dravik::FindSavegames(QFile::encodeName(gamePath).toStdString());
    if (!found) {
        return std::nullopt;
    }
    SavegameFolder folder;
    folder.suffix = kSeparator + QFile::decodeName(QByteArray::fromStdString(found->subfolder));
    folder.suffix.replace(u'/', kSeparator);
    for (const std::string& file : found->files) {
        folder.files << QFile::decodeName(QByteArray::fromStdString(file));
    }
    return folder;
}

QStringList PickerRows(const SavegameFolder& folder) {
    std::vector<std::string> files;
    for (const QString& file : folder.files) {
        files.push_back(QFile::encodeName(file).toStdString());
    }
    QStringList rows;
    for (const std::string& file : dravik::PickerRowOrder(files)) {
        rows << QFile::decodeName(QByteArray::fromStdString(file));
    }
    return rows;
}

}  // namespace dravik::app
