// Where the game is looked for on Windows: Program Files, Steam's libraries
// and GOG's installs, the last two found through their registry keys, which
// are only read. Built only on Windows.
#include "savegame/FolderList.h"
#include "savegame/GameInstalls.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <windows.h>

namespace dravik {
namespace {

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string utf8(std::size_t(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), n, nullptr,
                        nullptr);
    return utf8;
}

// The variable's value; empty when it is not set.
std::string Environment(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    std::wstring value(size, L'\0');
    const DWORD length = size ? GetEnvironmentVariableW(name, value.data(), size) : 0;
    value.resize(length < size ? length : 0);
    return Utf8(value);
}

// A registry key opened for reading, closed when the object goes.
class RegistryKey {
public:
    RegistryKey(HKEY parent, const wchar_t* path, REGSAM access) {
        if (parent == nullptr || RegOpenKeyExW(parent, path, 0, access, &m_key) != ERROR_SUCCESS) {
            m_key = nullptr;
        }
    }
    ~RegistryKey() {
        if (m_key != nullptr) {
            RegCloseKey(m_key);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY Handle() const { return m_key; }

    // The string value `name`; empty when there is none.
    std::string String(const wchar_t* name) const {
        // The value may grow between asking its size and reading it.
        for (int attempt = 0; m_key != nullptr && attempt < 3; ++attempt) {
            DWORD bytes = 0;
            if (RegGetValueW(m_key, nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
                ERROR_SUCCESS) {
                return {};
            }
            std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
            bytes = DWORD(value.size() * sizeof(wchar_t));
            const LSTATUS status =
                RegGetValueW(m_key, nullptr, name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
            if (status == ERROR_SUCCESS) {
                value.resize(std::min<std::size_t>(bytes / sizeof(wchar_t), value.size()));
                value.erase(std::find(value.begin(), value.end(), L'\0'), value.end());
                return Utf8(value);
            }
            if (status != ERROR_MORE_DATA) {
                return {};
            }
        }
        return {};
    }

    std::vector<std::wstring> SubkeyNames() const {
        std::vector<std::wstring> names;
        wchar_t name[256];  // the longest a key's name may be, and its end
        for (DWORD index = 0; m_key != nullptr; ++index) {
            DWORD length = DWORD(std::size(name));
            const LSTATUS status =
                RegEnumKeyExW(m_key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) {
                break;
            }
            names.emplace_back(name, length);
        }
        return names;
    }

private:
    HKEY m_key = nullptr;
};

std::string WithBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');  // Steam writes c:/program files/steam
    return path;
}

// GOG names the game in its own words; they start with the game's name.
bool IsTheGame(const std::string& gameName) {
    const std::string_view name = kGameFolderName;
    return gameName.size() >= name.size() &&
           std::equal(name.begin(), name.end(), gameName.begin(), [](char a, char b) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(a) == lower(b);
           });
}

// Installers of 32-bit programs, Steam's and GOG's, write the 32-bit view
// of HKLM\SOFTWARE (WOW6432Node on 64-bit Windows).
constexpr REGSAM kRead32 = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_WOW64_32KEY;

}  // namespace

GameInstalls LookForGameInstalls() {
    FolderList candidates;
    for (const wchar_t* programs : {L"ProgramFiles(x86)", L"ProgramFiles"}) {
        const std::string folder = Environment(programs);
        if (!folder.empty()) {
            candidates.Add(JoinPath(folder, kGameFolderName));
        }
    }

    const RegistryKey userSteam(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", KEY_QUERY_VALUE);
    const RegistryKey machineSteam(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Valve\\Steam", kRead32);
    for (const std::string& steam :
         {userSteam.String(L"SteamPath"), machineSteam.String(L"InstallPath")}) {
        if (!steam.empty()) {
            AddSteamCandidates(candidates, WithBackslashes(steam));
        }
    }

    const RegistryKey gog(HKEY_LOCAL_MACHINE, L"SOFTWARE\\GOG.com\\Games", kRead32);
    for (const std::wstring& id : gog.SubkeyNames()) {
        const RegistryKey game(gog.Handle(), id.c_str(), kRead32);
        if (IsTheGame(game.String(L"gameName"))) {
            candidates.Add(game.String(L"path"));
        }
    }
    candidates.Add(std::string("C:\\GOG Games\\") + kGameFolderName);

    GameInstalls installs;
    installs.fallback = std::string("C:\\Program Files\\") + kGameFolderName;
    candidates.Add(installs.fallback);
    installs.candidates = std::move(candidates).Take();
    return installs;
}

}  // namespace dravik
