#include "app/GameFolder.h"

#include "savegame/SavegameSearch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace dravik::app {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}

std::string DefaultGamePath([[maybe_unused]] const std::string& home) {
#ifdef _WIN32
    return "C:\\Program Files\\Fallout Tactics";
#else
    const std::string wine = home + "/.wine/drive_c/Program Files/Fallout Tactics";
    const std::string candidates[] = {
        home + "/.steam/steam/steamapps/common/Fallout Tactics",
        home + "/.local/share/Steam/steamapps/common/Fallout Tactics",
        wine,
        home + "/.wine/drive_c/GOG Games/Fallout Tactics",
    };
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return wine;
#endif
}

std::optional<SavegameFolder> FindSavegameFolder(const std::string& gamePath) {
    const auto found = dravik::FindSavegames(gamePath);
    if (!found) {
        return std::nullopt;
    }
    SavegameFolder folder;
    std::string subfolder = found->subfolder;
    std::replace(subfolder.begin(), subfolder.end(), '/', kSeparator);
    folder.suffix = kSeparator + subfolder;
    folder.folder = gamePath + kSeparator + subfolder;
    folder.names = found->files;
    return folder;
}

std::vector<std::string> PickerRowNames(const SavegameFolder& folder) {
    return dravik::PickerRowOrder(folder.names);
}

}  // namespace dravik::app
