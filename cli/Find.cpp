#include "cli/Find.h"

#include "savegame/SavegameSearch.h"

namespace dravik::cli {

SavegameListing ListSavegames(const std::string& gameFolder) {
    SavegameListing result{gameFolder, {}};
    const auto found = dravik::FindSavegames(gameFolder);
    if (!found) {
        return result;
    }
    if (!result.folder.ends_with('/')) {
        result.folder += '/';
    }
    result.folder += found->subfolder;
    result.names = PickerRowOrder(found->files);
    return result;
}

}  // namespace dravik::cli
