#pragma once

#include <optional>
#include <string>
#include <vector>

// Where savegames are looked for under a game folder. Paths are the bytes
// the file system knows them by (UTF-8 on Windows).
namespace dravik::app {

// The folder the picker starts in. Windows: "C:\Program Files\Fallout
// Tactics". Elsewhere (the game runs under Wine or Proton) the first that
// exists of Steam's copy, the Wine prefix's C:\Program Files\Fallout Tactics
// and C:\GOG Games\Fallout Tactics; when none exists, the Wine prefix's path.
std::string DefaultGamePath(const std::string& home);

// The home folder the default game path is found under ($HOME); empty when
// it is not set.
std::string HomeFolder();

struct SavegameFolder {
    std::string suffix;  // appended to the game path: "/core/user/save/" ... "/"
    // The savegames' folder, ending in the separator, and each file's name,
    // in search order (by name, letter case ignored), as the bytes on disk.
    std::string folder;
    std::vector<std::string> names;
};

// Looks in `gamePath`'s core/user/save, user/save and save subfolders and in
// the folder itself, in that order, for files matching *.sav (letter case
// ignored); the first place with one wins. Subfolder names match whatever
// their letter case, as on Windows; the suffix then names them as they are
// on disk. nullopt when no place has a savegame.
std::optional<SavegameFolder> FindSavegameFolder(const std::string& gamePath);

// The picker's rows of `folder`'s files, in the order dravik-cli lists them
// (dravik::PickerRowOrder).
std::vector<std::string> PickerRowNames(const SavegameFolder& folder);

}  // namespace dravik::app
