#include "savegame/FilePaths.h"

#include <cstddef>

namespace dravik {
namespace {

// Windows' plain paths end at MAX_PATH characters, the terminating zero
// included.
constexpr std::size_t kMaxPath = 260;

bool IsSeparator(char c, PathRules rules) {
    return c == '/' || (rules == PathRules::Windows && c == '\\');
}

template <class Char>
bool IsLetter(Char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// How much of `path` names its root, the separator after it included: what
// DirectoryOf never goes above.
std::size_t RootLength(std::string_view path, PathRules rules) {
    const auto separator = [&](std::size_t i) {
        return i < path.size() && IsSeparator(path[i], rules);
    };
    if (rules == PathRules::Posix) {
        return separator(0) ? 1 : 0;
    }
    const auto drive = [&](std::size_t i) {
        return i + 1 < path.size() && IsLetter(path[i]) && path[i + 1] == ':';
    };
    // Past the component at `i` and the separator after it.
    const auto pastComponent = [&](std::size_t i) {
        while (i < path.size() && !separator(i)) {
            ++i;
        }
        return separator(i) ? i + 1 : i;
    };
    if (drive(0)) {
        return separator(2) ? 3 : 2;  // "C:\", or "C:" for the drive's current folder
    }
    if (!(separator(0) && separator(1))) {
        return separator(0) ? 1 : 0;  // "\": the root of the current drive
    }
    std::size_t at = 2;
    if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && separator(3)) {
        // "\\?\" and "\\.\" name a drive, "UNC\server\share\" or a volume.
        at = 4;
        if (drive(at)) {
            return separator(at + 2) ? at + 3 : at + 2;
        }
        if (path.substr(at, 3) != "UNC" || !separator(at + 3)) {
            return pastComponent(at);
        }
        at += 4;
    }
    return pastComponent(pastComponent(at));  // "\\server\share\"
}

}  // namespace

std::string DirectoryOf(std::string_view path, PathRules rules) {
    const std::size_t root = RootLength(path, rules);
    std::size_t end = path.size();
    while (end > root && !IsSeparator(path[end - 1], rules)) {
        --end;
    }
    while (end > root && IsSeparator(path[end - 1], rules)) {
        --end;
    }
    return end == 0 ? std::string(".") : std::string(path.substr(0, end));
}

std::string InDirectory(std::string_view directory, std::string_view name, PathRules rules) {
    std::string out(directory);
    const bool driveOnly = rules == PathRules::Windows && !out.empty() && out.back() == ':' &&
                           RootLength(out, rules) == out.size();
    if (!out.empty() && !IsSeparator(out.back(), rules) && !driveOnly) {
        out += rules == PathRules::Windows ? '\\' : '/';
    }
    return out.append(name);
}

std::wstring WithoutLongPrefix(std::wstring_view path) {
    constexpr std::wstring_view prefix = L"\\\\?\\";
    constexpr std::wstring_view share = L"\\\\?\\UNC\\";
    std::wstring plain;
    if (path.starts_with(share)) {
        plain = L"\\\\";
        plain += path.substr(share.size());
    } else if (path.starts_with(prefix) && path.size() >= 7 && IsLetter(path[4]) &&
               path[5] == L':' && path[6] == L'\\') {
        plain = path.substr(prefix.size());
    } else {
        return std::wstring(path);
    }
    return plain.size() < kMaxPath ? plain : std::wstring(path);
}

}  // namespace dravik
