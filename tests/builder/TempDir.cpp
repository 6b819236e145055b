#include "tests/builder/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace dravik::test {

// create_directory reports whether it made the folder, so a name another
// process took first is never shared: the next random name is tried.
std::string MakeTemporaryFolder(const std::string& prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            base / (prefix + "-" + std::to_string(random() % 1000000000u));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            return folder.string();
        }
    }
    throw std::runtime_error("cannot make a temporary folder under " + base.string());
}

TempDir::TempDir() : m_path(MakeTemporaryFolder("dravik")) {}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> TempDir::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace dravik::test
