#include "app/GameFolder.h"

#include <QDir>
#include <QFileInfo>

namespace dravik::app {

namespace {

#ifdef Q_OS_WIN
constexpr QChar kSeparator = u'\\';
#else
constexpr QChar kSeparator = u'/';
#endif

// The subfolder of `folder` named `name` in any letter case; an exact match
// wins, else the first by name.
std::optional<QString> FindSubfolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (dir.exists(name) && QFileInfo(dir.filePath(name)).isDir()) {
        return name;
    }
    const QStringList entries =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return std::nullopt;
}

QStringList SavegamesIn(const QString& folder) {
    const QDir dir(folder);
    QStringList found;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        if (entry.endsWith(QStringLiteral(".sav"), Qt::CaseInsensitive)) {
            found << entry;
        }
    }
    return found;
}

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

std::optional<SavegameFolder> FindSavegames(const QString& gamePath) {
    static const QStringList kPlaces[] = {
        {QStringLiteral("core"), QStringLiteral("user"), QStringLiteral("save")},
        {QStringLiteral("user"), QStringLiteral("save")},
        {QStringLiteral("save")},
        {},
    };
    for (const QStringList& place : kPlaces) {
        QString folder = gamePath;
        QString suffix(kSeparator);
        bool exists = true;
        for (const QString& name : place) {
            const std::optional<QString> actual = FindSubfolder(folder, name);
            if (!actual) {
                exists = false;
                break;
            }
            folder += kSeparator + *actual;
            suffix += *actual + kSeparator;
        }
        if (!exists) {
            continue;
        }
        QStringList files = SavegamesIn(folder);
        if (!files.isEmpty()) {
            return SavegameFolder{suffix, files};
        }
    }
    return std::nullopt;
}

}  // namespace dravik::app
