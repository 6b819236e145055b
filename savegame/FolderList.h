#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

// Lists of folders named by UTF-8 paths, as the places a game may be
// installed in are gathered: the same folder often comes from several
// sources (a symbolic link to Steam's folder, a library Steam lists twice).
namespace dravik {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The path of the UTF-8 `path` (on Windows a plain string would be read in
// the ANSI code page).
std::filesystem::path PathOfUtf8(const std::string& path);

// `folder` followed by `relative`, written with one separator, the
// system's: on Windows every '/' of both becomes '\\'.
std::string JoinPath(std::string folder, std::string relative);

// Folders in the order they were added, each once. Two paths name the same
// folder when they are alike once separators are made alike (and, on
// Windows, letter case ignored), or when both reach one existing folder (a
// link, a second spelling). Each folder's keys are worked out once and kept
// in a set, so a list of thousands (Steam libraries) is built in linear time.
class FolderList {
public:
    // Appends `folder` unless it is empty or the list holds it already; the
    // spelling added first is the one kept. Whether it was appended.
    bool Add(const std::string& folder);

    const std::vector<std::string>& Folders() const { return m_folders; }
    std::vector<std::string> Take() && { return std::move(m_folders); }

private:
    std::vector<std::string> m_folders;
    // The comparable paths of the folders, and the identities of those that
    // exist, each marked by its kind.
    std::unordered_set<std::string> m_keys;
};

}  // namespace dravik
