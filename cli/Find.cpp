#include "cli/Find.h"

#include "savegame/SavegameSearch.h"

namespace dravik::cli {

SavegameListing ListSavegames(const std::string& gameFolder) {
    SavegameListing result{gameFolder, {}, {}};
    std::error_code unreadable;
    const auto found = dravik::FindSavegames(gameFolder, unreadable);
    if (unreadable) {
        result.unreadable = unreadable.message();
    }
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
