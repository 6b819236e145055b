#pragma once

#include <optional>
#include <string>
#include <vector>

// Where savegames are looked for under a game folder. Paths are the bytes
// the file system knows them by (UTF-8 on Windows).
namespace dravik::app {

// The folder the picker starts in: the first place where the game is
// installed (dravik::GameInstalls lists them, in order), else Windows'
// C:\Program Files\Fallout Tactics or the Wine prefix's. Looking writes
// nothing.
std::string DefaultGamePath();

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
