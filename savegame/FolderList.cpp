#include "savegame/FolderList.h"

#include <algorithm>
#include <optional>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace dravik {
namespace {

// The path as compared: one kind of separator, none at the end, and on
// Windows ASCII letters in lower case, as the file system ignores their case.
std::string Comparable(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
    std::transform(path.begin(), path.end(), path.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
#endif
    while (path.size() > 1 && path.back() == kPathSeparator) {
        path.pop_back();
    }
    return path;
}

// What tells an existing folder from every other, whatever path reaches it;
// nothing for a path that reaches none. POSIX: its device and inode, links
// followed. Windows, where the standard library gives no such number: its
// canonical path (links and "." and ".." resolved), compared as above.
std::optional<std::string> Identity(const std::string& folder) {
#ifdef _WIN32
    std::error_code error;
    const std::u8string canonical =
        std::filesystem::canonical(PathOfUtf8(folder), error).u8string();
    if (error) {
        return std::nullopt;
    }
    return Comparable(std::string(canonical.begin(), canonical.end()));
#else
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino);
#endif
}

// A key of the seen set: `kind` ('p' for a path, 'i' for an identity) keeps
// a path from ever matching an identity.
std::string Key(char kind, const std::string& text) {
    std::string key(1, kind);
    key += text;
    return key;
}

}  // namespace

std::filesystem::path PathOfUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string JoinPath(std::string folder, std::string relative) {
    std::replace(folder.begin(), folder.end(), '/', kPathSeparator);
    std::replace(relative.begin(), relative.end(), '/', kPathSeparator);
    if (folder.empty() || folder.back() == kPathSeparator) {
        return folder + relative;
    }
    return folder + kPathSeparator + relative;
}

bool FolderList::Add(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    const std::string path = Key('p', Comparable(folder));
    if (m_keys.contains(path)) {
        return false;
    }
    const std::optional<std::string> identity = Identity(folder);
    if (identity && m_keys.contains(Key('i', *identity))) {
        return false;
    }
    m_keys.insert(path);
    if (identity) {
        m_keys.insert(Key('i', *identity));
    }
    m_folders.push_back(folder);
    return true;
}

}  // namespace dravik
