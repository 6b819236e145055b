#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <optional>

// Where savegames are looked for under a game folder.
namespace dravik::app {

// The folder the picker starts in. Windows: "C:\Program Files\Fallout
// Tactics". Elsewhere (the game runs under Wine or Proton) the first that
// exists of Steam's copy, the Wine prefix's C:\Program Files\Fallout Tactics
// and C:\GOG Games\Fallout Tactics; when none exists, the Wine prefix's path.
QString DefaultGamePath(const QString& home);

struct SavegameFolder {
    QString suffix;     // appended to the game path: "/core/user/save/" ... "/"
    QStringList files;  // in search order: by name, letter case ignored
    // The same as the bytes on disk, which names that are not valid in the
    // system's encoding keep (the texts above show them with a replacement
    // character): the savegames' folder, ending in the separator, and each
    // file's name, in the order of `files`.
    QByteArray folder;
    QByteArrayList names;
};

// Looks in `gamePath`'s core/user/save, user/save and save subfolders and in
// the folder itself, in that order, for files matching *.sav (letter case
// ignored); the first place with one wins. Subfolder names match whatever
// their letter case, as on Windows; the suffix then names them as they are
// on disk. nullopt when no place has a savegame.
std::optional<SavegameFolder> FindSavegameFolder(const QString& gamePath);

// The picker's rows of `folder`'s files, in the order dravik-cli lists them
// (dravik::PickerRowOrder): as the bytes on disk, and as shown.
QByteArrayList PickerRowNames(const SavegameFolder& folder);
QStringList PickerRows(const SavegameFolder& folder);

}  // namespace dravik::app
