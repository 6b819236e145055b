#pragma once

#include <string>
#include <string_view>

// Taking a file's path apart and putting a name into a folder, by the rules
// of either system, so that both sets can be tested anywhere. The temporary
// file of a save goes into the folder of the savegame: a folder that names
// another place (the current folder instead of a drive's, a server instead
// of the root) makes the save fail or land elsewhere.
namespace dravik {

enum class PathRules {
    Posix,    // '/' only; a root of "/"
    Windows,  // '\' and '/'; roots "C:\", "\", "C:", "\\server\share\", "\\?\C:\"
};

#ifdef _WIN32
inline constexpr PathRules kNativePathRules = PathRules::Windows;
#else
inline constexpr PathRules kNativePathRules = PathRules::Posix;
#endif

// The folder that holds `path`: a root as the system writes it ("C:\",
// "\", "/"), a drive's current folder ("C:"), or "." for a bare name.
std::string DirectoryOf(std::string_view path, PathRules rules = kNativePathRules);

// The file `name` in `directory` (as DirectoryOf gives it), with a
// separator only where one is needed.
std::string InDirectory(std::string_view directory, std::string_view name,
                        PathRules rules = kNativePathRules);

// A path Windows gave with its "\\?\" prefix as programs write it: "C:\..."
// or "\\server\share\...". Kept as it is when it names no drive or share,
// or when the plain form would be too long for the calls that take one
// (MAX_PATH characters, the terminating zero included).
std::wstring WithoutLongPrefix(std::wstring_view path);

}  // namespace dravik
