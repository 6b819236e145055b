// Savegames behind symbolic links on Windows: saving replaces the file the
// link leads to and keeps the link. Wine 8 makes no Windows link itself
// (CreateSymbolicLinkW reports success and makes none), but a symbolic link
// of the host inside one of its drives is one to the programs it runs:
// there the host's ln makes it.
#include "tests/savegame/SavegameTestSupport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>
#include <windows.h>

namespace dravik::test {
namespace {

constexpr auto kHostWait = std::chrono::seconds(5);

std::wstring Wide(const std::string& utf8) {
    return Utf8Path(utf8).wstring();
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// One of Wine's own functions, or null elsewhere.
template <class Function>
Function WineFunction(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

// The host's name of a Windows path under Wine, or empty elsewhere.
std::string HostName(const std::wstring& path) {
    const auto convert = WineFunction<char*(CDECL*)(LPCWSTR)>("wine_get_unix_file_name");
    char* name = convert ? convert(path.c_str()) : nullptr;
    if (!name) {
        return {};
    }
    std::string out(name);
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

// Under Wine, runs the host's `program` with `arguments` (our folders'
// names are ASCII) and waits until `done`; why not when it cannot. Wine
// cannot wait for a host process itself.
std::string RunOnHost(const char* program, const std::vector<std::string>& arguments,
                      const std::function<bool()>& done) {
    const auto convert = WineFunction<WCHAR*(CDECL*)(LPCSTR)>("wine_get_dos_file_name");
    WCHAR* name = convert ? convert(program) : nullptr;
    if (!name) {
        return "this is no Wine";
    }
    const std::wstring windowsName(name);
    HeapFree(GetProcessHeap(), 0, name);
    std::string line = program;
    for (const std::string& argument : arguments) {
        line += " \"" + argument + "\"";
    }
    std::wstring command(line.begin(), line.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(windowsName.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return std::string(program) + " cannot be run: error " + std::to_string(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const auto giveUp = std::chrono::steady_clock::now() + kHostWait;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done() ? std::string() : std::string(program) + " did not finish within 5 s";
}

// Makes symbolic links, through the host under Wine, and removes those the
// host made: Wine takes a link to a folder for the folder, which it cannot
// remove.
class Links {
public:
    Links() = default;
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;
    ~Links() {
        for (const std::wstring& link : m_hostMade) {
            RunOnHost("/bin/rm", {"-f", "--", HostName(link)}, [&] { return !Exists(link); });
        }
    }

    // Makes `link` lead to the folder or file `target`; why not when this
    // system lets the test make no link.
    std::string Make(const std::string& target, const std::string& link, bool folder) {
        const std::wstring wideLink = Wide(link);
        const DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE |
                            (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
        if (CreateSymbolicLinkW(wideLink.c_str(), Wide(target).c_str(), flags) &&
            Exists(wideLink)) {
            return {};
        }
        const std::string from = HostName(Wide(target));
        const std::string to = HostName(wideLink);
        if (from.empty() || to.empty()) {
            return "this account may make no symbolic links, and this is no Wine";
        }
        const std::string why =
            RunOnHost("/bin/ln", {"-s", "--", from, to}, [&] { return Exists(wideLink); });
        if (why.empty()) {
            m_hostMade.push_back(wideLink);
        }
        return why;
    }

private:
    std::vector<std::wstring> m_hostMade;
};

// A link to the savegame itself, or to its folder (as a junction would be).
class LinkedSavegame : public SavegameTest, public ::testing::WithParamInterface<bool> {
protected:
    TempDir elsewhere;  // where the link leads
    const std::string real = elsewhere.File("real.sav");
    Links links;  // gone before the folders
};

TEST_P(LinkedSavegame, TheTargetIsSavedAndTheLinkStays) {
    const bool folder = GetParam();
    WriteFile(real, Before());
    const std::string link = dir.File(folder ? "linked" : "slot1.sav");
    if (const std::string why = links.Make(folder ? elsewhere.Path() : real, link, folder);
        !why.empty()) {
        GTEST_SKIP() << why;
    }
    const std::string opened = folder ? link + "\\real.sav" : link;
    const auto files = NativeFileLayer();
    std::string target;
    ASSERT_EQ(files->ResolveLinks(real, target), 0);
    EXPECT_EQ(target.find("\\\\?\\"), std::string::npos) << target;
    std::string resolved;
    ASSERT_EQ(files->ResolveLinks(opened, resolved), 0);
    EXPECT_EQ(resolved, target);

    auto document = Document();
    ASSERT_EQ(document->Load(opened.c_str()), 1);
    document->SetName("Bartholomew");
    document->Save();
    ASSERT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(ReadFile(real), After());
    ASSERT_EQ(files->ResolveLinks(opened, resolved), 0);
    EXPECT_EQ(resolved, target);  // still a link: a file in its place would name itself
    EXPECT_EQ(dir.Names(), std::vector<std::string>{folder ? "linked" : "slot1.sav"});
    EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"real.sav"});
}

INSTANTIATE_TEST_SUITE_P(To, LinkedSavegame, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Folder" : "File");
});

TEST(ResolveLinks, FailsForAFileThatIsNotThere) {
    const TempDir dir;
    std::string target;
    EXPECT_NE(NativeFileLayer()->ResolveLinks(dir.File("none.sav"), target), 0);
}

}  // namespace
}  // namespace dravik::test
