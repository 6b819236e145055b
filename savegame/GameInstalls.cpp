/*
 * Tests candidate folders against the disk anew at each call, in list order, and turns each Steam
 * library into a further candidate.
 */
#include "savegame/GameInstalls.h"

#include "savegame/FolderList.h"
#include "savegame/SteamLibraries.h"

#include <algorithm>
#include <system_error>

namespace dravik {

bool HoldsGame(const std::string& folder) {
    // With an error code passed, a folder that cannot be examined yields false instead of an
    // exception.
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(PathOfUtf8(folder), error);
}

std::vector<std::string> GameInstalls::Found() const {
    std::vector<std::string> found;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(found), HoldsGame);
    return found;
}

std::string GameInstalls::First() const {
    const auto found = std::find_if(candidates.begin(), candidates.end(), HoldsGame);
    // The fallback is returned untested, so it may not exist.
    return found == candidates.end() ? fallback : *found;
}

void AddSteamCandidates(FolderList& candidates, const std::string& steamFolder) {
    for (const std::string& library : SteamLibraries(steamFolder)) {
        // Add skips a folder already listed, so the earlier one keeps its place.
        candidates.Add(JoinPath(library, std::string("steamapps/common/") + kGameFolderName));
    }
}

}  // namespace dravik
