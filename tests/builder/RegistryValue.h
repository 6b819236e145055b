#pragma once

#ifdef _WIN32
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace dravik::test {

// Whether the tests run on a registry that is thrown away after them (a
// Wine prefix of their own, as scripts/test-windows.sh makes, says so with
// DRAVIK_TEST_THROWAWAY_REGISTRY=1). Only then may a test write to it.
inline bool ThrowawayRegistry() {
    const char* value = std::getenv("DRAVIK_TEST_THROWAWAY_REGISTRY");
    return value != nullptr && std::string(value) == "1";
}

// A string value in the registry for the life of the object. Afterwards
// what it added goes: the keys it had to create, or else the value, or the
// value that was there before comes back.
class RegistryValue {
public:
    RegistryValue(HKEY root, std::wstring path, std::wstring name, const std::wstring& value)
        : m_root(root), m_path(std::move(path)), m_name(std::move(name)) {
        // The outermost key of the path that is missing: removing it removes
        // all that was created.
        for (std::size_t end = 0; end != std::wstring::npos && m_created.empty();) {
            end = m_path.find(L'\\', end + 1);
            const std::wstring key = m_path.substr(0, end);
            HKEY open = nullptr;
            if (RegOpenKeyExW(m_root, key.c_str(), 0, KEY_READ, &open) == ERROR_SUCCESS) {
                RegCloseKey(open);
            } else {
                m_created = key;
            }
        }
        HKEY key = nullptr;
        if (RegCreateKeyExW(m_root, m_path.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS) {
            return;
        }
        DWORD size = 0;
        if (RegQueryValueExW(key, m_name.c_str(), nullptr, &m_oldType, nullptr, &size) ==
            ERROR_SUCCESS) {
            m_old.emplace(size);
            RegQueryValueExW(key, m_name.c_str(), nullptr, &m_oldType, m_old->data(), &size);
        }
        m_written = RegSetValueExW(key, m_name.c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   DWORD((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~RegistryValue() {
        if (!m_created.empty()) {
            RegDeleteTreeW(m_root, m_created.c_str());
            RegDeleteKeyW(m_root, m_created.c_str());
            return;
        }
        HKEY key = nullptr;
        if (RegOpenKeyExW(m_root, m_path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
            return;
        }
        if (m_old) {
            RegSetValueExW(key, m_name.c_str(), 0, m_oldType, m_old->data(), DWORD(m_old->size()));
        } else {
            RegDeleteValueW(key, m_name.c_str());
        }
        RegCloseKey(key);
    }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

    bool Written() const { return m_written; }

private:
    HKEY m_root;
    std::wstring m_path;
    std::wstring m_name;
    std::wstring m_created;  // the outermost key created; empty when none was
    std::optional<std::vector<BYTE>> m_old;
    DWORD m_oldType = REG_NONE;
    bool m_written = false;
};

}  // namespace dravik::test
#endif
