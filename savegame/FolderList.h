#pragma once

#include <filesystem>
#include <string>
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

// `folder` followed by `relative`, whose '/' become the system's separator.
std::string JoinPath(const std::string& folder, std::string relative);

// Whether `a` and `b` name the same folder: the same path once separators
// are made alike (and, on Windows, letter case ignored), or two paths that
// reach one existing folder.
bool SameFolder(const std::string& a, const std::string& b);

// Appends `folder` unless it is empty or `folders` holds it already.
void AddFolder(std::vector<std::string>& folders, const std::string& folder);

}  // namespace dravik
