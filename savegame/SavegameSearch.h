#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

// Where savegames lie below a game folder: the search the picker and
// dravik-cli share.
namespace dravik {

struct SavegameLocation {
    // The folder below the game folder, its names as they are on disk, each
    // followed by the system's separator (kPathSeparator); empty for the
    // game folder itself.
    std::string subfolder;
    // The savegames' file names in search order: by name, letter case
    // ignored (a directory listing itself has no defined order).
    std::vector<std::string> files;
};

// Looks in core/user/save, user/save, save and the game folder itself, in
// that order, and stops at the first that holds a regular file matching
// "*.sav" (letter case ignored). Subfolders match whatever their letter case,
// as on Windows; where several names differ only in case they are tried in
// name order. nullopt when no place holds a savegame.
std::optional<SavegameLocation> FindSavegames(const std::string& gameFolder);
// The same; when the game folder itself cannot be listed (it does not
// exist, is no folder or may not be read) also sets `unreadable` to the
// system's reason, and clears it otherwise.
std::optional<SavegameLocation> FindSavegames(const std::string& gameFolder,
                                              std::error_code& unreadable);

// The picker's rows: each file after the first is inserted as the second
// row, so the first file found stays on top and the others follow reversed.
std::vector<std::string> PickerRowOrder(const std::vector<std::string>& files);

}  // namespace dravik
