#include "savegame/FolderList.h"

#include <algorithm>
#include <system_error>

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

}  // namespace

std::filesystem::path PathOfUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string JoinPath(const std::string& folder, std::string relative) {
    std::replace(relative.begin(), relative.end(), '/', kPathSeparator);
    if (folder.empty() || folder.back() == kPathSeparator || folder.back() == '/') {
        return folder + relative;
    }
    return folder + kPathSeparator + relative;
}

bool SameFolder(const std::string& a, const std::string& b) {
    if (Comparable(a) == Comparable(b)) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(PathOfUtf8(a), PathOfUtf8(b), error) && !error;
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
    if (!folder.empty() && std::none_of(folders.begin(), folders.end(), [&](const auto& known) {
            return SameFolder(known, folder);
        })) {
        folders.push_back(folder);
    }
}

}  // namespace dravik
