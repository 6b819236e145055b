#include "app/GameFolder.h"

#include "savegame/FolderList.h"
#include "savegame/GameInstalls.h"
#include "savegame/SavegameSearch.h"

#include <algorithm>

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
    std::string subfolder = found->subfolder;
    std::replace(subfolder.begin(), subfolder.end(), '/', dravik::kPathSeparator);
    folder.suffix = dravik::kPathSeparator + subfolder;
    folder.folder = gamePath + dravik::kPathSeparator + subfolder;
    folder.names = found->files;
    return folder;
}

std::vector<std::string> PickerRowNames(const SavegameFolder& folder) {
    return dravik::PickerRowOrder(folder.names);
}

}  // namespace dravik::app
