#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dravik::test {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// Paths are UTF-8 everywhere, as the file layer takes them (a plain string
// would be read in the ANSI code page on Windows).
inline std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// Makes a new, empty folder under the system's temporary folder whose name
// starts with `prefix` and returns its path. Throws when it cannot.
std::string MakeTemporaryFolder(const std::string& prefix);

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes; every test that writes files writes there.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + kSeparator + name; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

}  // namespace dravik::test
