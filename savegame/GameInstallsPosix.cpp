// Where the game is looked for on Linux and other POSIX systems: it runs
// there under Steam's Proton or under Wine. Built everywhere but Windows.
#include "savegame/FolderList.h"
#include "savegame/GameInstalls.h"

#include <cstdlib>

namespace dravik {
namespace {

// The variable's value, or `otherwise` when it is unset or empty.
std::string Environment(const char* name, const std::string& otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : otherwise;
}

}  // namespace

GameInstalls LookForGameInstalls() {
    // Without a home the folders are looked for from the root.
    const std::string home = Environment("HOME", "/");
    // ~/.steam/steam is mostly Steam's link to ~/.local/share/Steam: each
    // Steam is read once.
    FolderList steamFolders;
    for (const char* steam : {".local/share/Steam", ".steam/steam",
                              ".var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
        steamFolders.Add(JoinPath(home, steam));
    }
    FolderList candidates;
    for (const std::string& steam : steamFolders.Folders()) {
        AddSteamCandidates(candidates, steam);
    }
    GameInstalls installs;
    const std::string prefix = Environment("WINEPREFIX", JoinPath(home, ".wine"));
    const std::string game = std::string("/") + kGameFolderName;
    installs.fallback = JoinPath(prefix, "drive_c/Program Files" + game);
    for (const char* folder :
         {"drive_c/Program Files", "drive_c/Program Files (x86)", "drive_c/GOG Games"}) {
        candidates.Add(JoinPath(prefix, folder + game));
    }
    installs.candidates = std::move(candidates).Take();
    return installs;
}

}  // namespace dravik
