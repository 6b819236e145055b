/*
 * Turns a game path into the savegame folder and file names the picker needs, leaving the search
 * and the row order to the savegame code.
 */
#include "app/GameFolder.h"

#include "savegame/FolderList.h"
#include "savegame/GameInstalls.h"
#include "savegame/SavegameSearch.h"

namespace dravik::app {

std::string DefaultGamePath() {
    return dravik::LookForGameInstalls().First();
}

std::optional<SavegameFolder> FindSavegameFolder(const std::string& gamePath) {
    const auto found = dravik::FindSavegames(gamePath);
    if (!found) {
        return std::nullopt;
    }
    SavegameFolder folder;
    // The suffix starts with the separator, so it joins directly onto gamePath.
    folder.suffix = dravik::kPathSeparator + found->subfolder;
    folder.folder = gamePath + folder.suffix;
    folder.names = found->files;
    return folder;
}

std::vector<std::string> PickerRowNames(const SavegameFolder& folder) {
    return dravik::PickerRowOrder(folder.names);
}

}  // namespace dravik::app
