#pragma once

#include <string>
#include <vector>

// Where the game may be installed on this machine. The places come from
// the environment, Steam's library lists and, on Windows, the registry keys
// of Steam and GOG; all are only read.
namespace dravik {

class FolderList;

struct GameInstalls {
    // The game folders to try, in order, each once. Paths are UTF-8.
    //
    // Windows: %ProgramFiles(x86)%\Fallout Tactics and
    // %ProgramFiles%\Fallout Tactics; steamapps\common\Fallout Tactics in
    // every Steam library, Steam's folder taken from HKCU\Software\Valve\Steam
    // SteamPath, then from HKLM\SOFTWARE\WOW6432Node\Valve\Steam InstallPath;
    // the "path" of every entry under HKLM\SOFTWARE\WOW6432Node\GOG.com\Games
    // whose gameName begins with Fallout Tactics; C:\GOG Games\Fallout Tactics;
    // and C:\Program Files\Fallout Tactics where %ProgramFiles% is elsewhere.
    //
    // Elsewhere: steamapps/common/Fallout Tactics in every library of the
    // Steam folders ~/.local/share/Steam, ~/.steam/steam and the Flatpak's
    // ~/.var/app/com.valvesoftware.Steam/.local/share/Steam; then in the Wine
    // prefix ($WINEPREFIX, or ~/.wine) drive_c/Program Files/Fallout Tactics,
    // drive_c/Program Files (x86)/Fallout Tactics and
    // drive_c/GOG Games/Fallout Tactics.
    std::vector<std::string> candidates;
    // The folder to start in when none holds the game: Windows'
    // C:\Program Files\Fallout Tactics, or that of the Wine prefix.
    std::string fallback;

    // The candidates that hold the game, in order.
    std::vector<std::string> Found() const;
    // The first candidate that holds the game, else the fallback.
    std::string First() const;
};

// The places of this machine, read now. Built for each system in its own
// file.
GameInstalls LookForGameInstalls();

// Whether the game is installed in `folder`: it is a folder (its savegames
// may be anywhere below it, or nowhere yet).
bool HoldsGame(const std::string& folder);

// The library folders of the Steam in `steamFolder` with the folder where
// each keeps the game, appended to `candidates` (those not there already).
void AddSteamCandidates(FolderList& candidates, const std::string& steamFolder);

// The game's folder name in every place it is looked for.
inline constexpr char kGameFolderName[] = "Fallout Tactics";

}  // namespace dravik
