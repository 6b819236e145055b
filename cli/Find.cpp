/*
 * Finds the savegames of game folders and prints them for the find command. InstalledGameFolders
 * supplies the folders when none was named, and PrintListings runs ListSavegames on each one. An
 * unreadable folder travels as a non-empty message in the listing, which PrintListings turns into
 * an error and a failing status while going on with the rest.
 */
#include "cli/Find.h"

#include "cli/Commands.h"
#include "savegame/FolderList.h"
#include "savegame/GameInstalls.h"
#include "savegame/SavegameSearch.h"

namespace dravik::cli {

SavegameListing ListSavegames(const std::string& gameFolder) {
    SavegameListing result{gameFolder, {}, {}};
    std::error_code unreadable;
    const auto found = dravik::FindSavegames(gameFolder, unreadable);
    if (unreadable) {
        result.unreadable = unreadable.message();
    }
    // Finding nothing is no error: the folder stays as given, with no names.
    if (!found) {
        return result;
    }
    // One separator, the system's, between the folder and what was found.
    result.folder = JoinPath(gameFolder, found->subfolder);
    result.names = PickerRowOrder(found->files);
    return result;
}

std::vector<std::string> InstalledGameFolders(bool all, std::ostream& err) {
    const GameInstalls installs = LookForGameInstalls();
    std::vector<std::string> found = installs.Found();
    if (found.empty()) {
        err << "dravik-cli: the game is not installed in any of these folders:\n";
        for (const std::string& candidate : installs.candidates) {
            err << "  " << candidate << '\n';
        }
        err << "Name its folder: dravik-cli find GAME_FOLDER\n";
    } else if (!all) {
        // Not empty here, so this keeps the first folder.
        found.resize(1);
    }
    return found;
}

int PrintListings(const std::vector<std::string>& gameFolders, char end, std::ostream& out,
                  std::ostream& err) {
    int status = kExitOk;
    bool first = true;
    for (const std::string& gameFolder : gameFolders) {
        const SavegameListing found = ListSavegames(gameFolder);
        if (!found.unreadable.empty()) {
            err << "dravik-cli: cannot read the game folder '" << gameFolder
                << "': " << found.unreadable << '\n';
            status = kExitSavegame;
            continue;
        }
        // With newlines this gives an empty line between listings. Folders skipped above do not
        // count, so the output never starts with one.
        if (!first) {
            out << end;
        }
        first = false;
        out << found.folder << end;
        for (const auto& name : found.names) {
            out << name << end;
        }
    }
    return status;
}

}  // namespace dravik::cli
