#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Steam's library folders. Steam installs each game in the steamapps/common
// folder of one of its libraries: its own folder, or one the player added
// (a second drive, a Steam Deck's SD card). It lists them in
// steamapps/libraryfolders.vdf under its own folder, a file in its
// KeyValues text format: quoted keys, each followed by a quoted value or by a
// block of keys in braces, "//" comments, '\' escaping '\' and '"'.
namespace dravik {

// The library folders a libraryfolders.vdf lists, in the file's order: the
// values of the numbered keys of its root block, either folders themselves
// (older Steam: "1" "D:\\Games") or blocks whose "path" is the folder
// ("0" { "path" "D:\\Games" ... }). Keys match whatever their letter case,
// as Steam reads them. nullopt when `text` is not whole KeyValues text (cut
// short, a brace missing or too many).
std::optional<std::vector<std::string>> ParseLibraryFolders(std::string_view text);

// Steam's own folder `steamFolder` first, then the libraries listed in its
// steamapps/libraryfolders.vdf, each once. A file that is missing or cannot
// be parsed gives Steam's own folder alone. Paths are UTF-8.
std::vector<std::string> SteamLibraries(const std::string& steamFolder);

}  // namespace dravik
