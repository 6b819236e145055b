// The native file layer on Windows. Every handle shares reading, writing
// and deletion, so Save can put a new savegame in the place of the one the
// document holds open. Built only on Windows.
#include "savegame/FileLayer.h"
#include "savegame/FilePaths.h"
#include "savegame/TemporaryNames.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>
#include <windows.h>

namespace dravik {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kNotRegularFile = -2;
// The byte TryLock locks: far past the end of any file, never read.
constexpr std::uint64_t kLockOffset = std::uint64_t(1) << 62;
// The headers declare it only for a newer _WIN32_WINNT than ours.
constexpr auto kFileRenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);

// Where a ReadFile or WriteFile call starts, and how much it asks for.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}
DWORD Ask(std::size_t size) {
    return DWORD(size < kMostPerFileCall ? size : kMostPerFileCall);
}

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

HANDLE Native(FileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

int StampOf(HANDLE handle, FileStamp& stamp) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) {
        return int(GetLastError());
    }
    stamp.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // No volume serial number: Wine reports none for some handles of a
    // file it reports one for by name. The file index is the identity.
    stamp.device = 0;
    stamp.inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    const std::uint64_t ticks = (std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                info.ftLastWriteTime.dwLowDateTime;
    stamp.modifiedNs = std::int64_t(ticks * 100);
    return 0;
}

// A hidden name that no "*.sav" listing picks up and no two calls share.
std::string TemporaryName(const std::string& directory) {
    static std::atomic<unsigned> counter{0};
    char name[96];
    std::snprintf(name, sizeof name, ".dravik-%lu-%u-%llx.tmp", GetCurrentProcessId(), ++counter,
                  static_cast<unsigned long long>(GetTickCount64()) & 0xFFFFFFull);
    return InDirectory(directory, name);
}

// `attributes` without the read-only one, which keeps Windows (and Wine)
// from deleting a file: a temporary or an old savegame of a read-only
// savegame carries it (CreateTemporary).
DWORD WithoutReadOnly(DWORD attributes) {
    attributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool ClearReadOnly(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic{};  // times left at 0: unchanged
    basic.FileAttributes = WithoutReadOnly(attributes);
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

// Deletes the regular file `path` unless a handle is open on it: an open
// that shares nothing fails while any other handle exists, and a handle
// lives no longer than its process. A link is opened as itself and kept.
void RemoveIfStale(const std::wstring& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0 ||
         ClearReadOnly(file, info.dwFileAttributes))) {
        FILE_DISPOSITION_INFO gone{};
        gone.DeleteFile = TRUE;
        SetFileInformationByHandle(file, FileDispositionInfo, &gone, sizeof gone);
    }
    CloseHandle(file);
}

// Write-through makes the new name durable before the call returns, so
// SyncDirectory has nothing left to do.
int Move(const std::wstring& from, const std::wstring& to) {
    const bool done =
        MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return done ? 0 : int(GetLastError());
}

int PosixRename(const std::wstring& from, const std::wstring& to) {
    const HANDLE file = CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return int(GetLastError());
    }
    // FILE_RENAME_INFO ends in the new name, its terminating zero included.
    const std::size_t size = offsetof(FILE_RENAME_INFO, FileName) + (to.size() + 1) * sizeof(WCHAR);
    std::vector<std::byte> buffer(size);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->FileNameLength = DWORD(to.size() * sizeof(WCHAR));
    std::memcpy(info->FileName, to.c_str(), (to.size() + 1) * sizeof(WCHAR));
    const bool done = SetFileInformationByHandle(file, kFileRenameInfoEx, info, DWORD(size));
    const int error = done ? 0 : int(GetLastError());
    CloseHandle(file);
    return error;
}

class WindowsFileLayer final : public IFileLayer {
public:
    int OpenExisting(const std::string& path, FileHandle& handle) override {
        return Open(path, GENERIC_READ | GENERIC_WRITE, handle);
    }

    int OpenForReading(const std::string& path, FileHandle& handle) override {
        return Open(path, GENERIC_READ, handle);
    }

    // The system follows every symbolic link and junction on the way when
    // it opens the file, and names the file it reached. Opening asks for no
    // access, so no sharing mode of another program's stands in the way;
    // backup semantics let a folder be opened too. Where the system cannot
    // name the file (a volume without a drive letter), it is replaced where
    // `path` names it.
    int ResolveLinks(const std::string& path, std::string& target) override {
        const HANDLE file = CreateFileW(Wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return int(GetLastError());
        }
        constexpr DWORD kForm = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
        std::wstring name(MAX_PATH, L'\0');
        DWORD n = GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), kForm);
        if (n >= name.size()) {  // too small: n is the size needed, its zero included
            name.resize(n);
            n = GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), kForm);
        }
        CloseHandle(file);
        if (n == 0 || n >= name.size()) {
            target = path;
            return 0;
        }
        name.resize(n);
        target = Utf8(WithoutLongPrefix(name));
        return 0;
    }

    int SetLength(FileHandle handle, std::uint64_t size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = LONGLONG(size);
        return SetFileInformationByHandle(Native(handle), FileEndOfFileInfo, &end, sizeof end)
                   ? 0
                   : int(GetLastError());
    }

    // A read-only file is refused for writing as Windows refuses it, also
    // where the system would let this process write it anyway (Wine run by
    // root): the player marked it so to keep it as it is.
    static int Open(const std::string& path, DWORD access, FileHandle& handle) {
        const HANDLE file = CreateFileW(Wide(path).c_str(), access, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return int(GetLastError());
        }
        if (GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return kNotRegularFile;
        }
        BY_HANDLE_FILE_INFORMATION info;
        if ((access & GENERIC_WRITE) != 0 && GetFileInformationByHandle(file, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            CloseHandle(file);
            return ERROR_ACCESS_DENIED;
        }
        handle = reinterpret_cast<FileHandle>(file);
        return 0;
    }

    int StatHandle(FileHandle handle, FileStamp& stamp) override {
        return StampOf(Native(handle), stamp);
    }

    int StatPath(const std::string& path, FileStamp& stamp) override {
        const HANDLE file =
            CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return int(GetLastError());
        }
        const int error = StampOf(file, stamp);
        CloseHandle(file);
        return error;
    }

    int ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
               std::size_t& done) override {
        OVERLAPPED at = At(offset);
        DWORD n = 0;
        done = 0;
        if (!ReadFile(Native(handle), buffer, Ask(size), &n, &at)) {
            const DWORD error = GetLastError();
            return error == ERROR_HANDLE_EOF ? 0 : int(error);
        }
        done = n;
        return 0;
    }

    int WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer, std::size_t size,
                std::size_t& done) override {
        OVERLAPPED at = At(offset);
        DWORD n = 0;
        done = 0;
        if (!WriteFile(Native(handle), buffer, Ask(size), &n, &at)) {
            return int(GetLastError());
        }
        done = n;
        return 0;
    }

    // Windows has no unnamed files: the temporary file is named at once. The
    // handle asks for no DELETE access: once renamed it is the document's,
    // and any handle with that access keeps other programs that do not share
    // deletion (most of them) from opening the savegame. A savegame made
    // read-only while it was open stays read-only: the handle that creates
    // the file may write it all the same.
    int CreateTemporary(const std::string& directory, const std::string& likePath,
                        FileHandle& handle, std::string& path) override {
        const DWORD like = GetFileAttributesW(Wide(likePath).c_str());
        if (like == INVALID_FILE_ATTRIBUTES) {
            return int(GetLastError());
        }
        DWORD attributes =
            like & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (attributes == 0) {
            attributes = FILE_ATTRIBUTE_NORMAL;
        }
        for (int attempt = 0;; ++attempt) {
            path = TemporaryName(directory);
            const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                            kShareAll, nullptr, CREATE_NEW, attributes, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                handle = reinterpret_cast<FileHandle>(file);
                return 0;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS || attempt == 99) {
                path.clear();
                return int(error);
            }
        }
    }

    int NameTemporary(FileHandle, const std::string&, std::string&) override { return 0; }

    int Sync(FileHandle handle) override {
        return FlushFileBuffers(Native(handle)) ? 0 : int(GetLastError());
    }

    // Replacing a file that a handle holds open (the document's, shared for
    // deletion) needs the POSIX rename of Windows 10 1809 and later. Older
    // systems, and Wine, refuse it with ERROR_ACCESS_DENIED; the save then
    // moves the old file aside first (SafeReplace.cpp).
    int Rename(const std::string& from, const std::string& to) override {
        const std::wstring source = Wide(from);
        const std::wstring target = Wide(to);
        if (PosixRename(source, target) == 0) {
            return 0;
        }
        return Move(source, target);
    }

    // Only this layer's own files are removed (a temporary, an old savegame
    // that stepped aside), read-only ones too: the attribute came with the
    // savegame they were made for, and is given up only when the file goes.
    int Remove(const std::string& path) override {
        const std::wstring name = Wide(path);
        if (DeleteFileW(name.c_str())) {
            return 0;
        }
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
            !SetFileAttributesW(name.c_str(), WithoutReadOnly(attributes))) {
            return int(error);
        }
        if (DeleteFileW(name.c_str())) {
            return 0;
        }
        const DWORD again = GetLastError();
        SetFileAttributesW(name.c_str(), attributes);
        return int(again);
    }

    int SyncDirectory(const std::string&) override { return 0; }

    // Windows locks are mandatory for the bytes they cover, so the lock
    // covers one byte far beyond any savegame's end: it keeps out other
    // Dravik saves and never a reader.
    int TryLock(FileHandle handle) override {
        OVERLAPPED at = At(kLockOffset);
        if (LockFileEx(Native(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &at)) {
            return 0;
        }
        const DWORD error = GetLastError();
        return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ? 0 : int(error);
    }

    // Temporary files hold no lock here (an open handle keeps them), and
    // TryLock's is given up with its handle: nothing to give up.
    void Unlock(FileHandle) override {}

    void RemoveStaleTemporaries(const std::string& directory) override {
        WIN32_FIND_DATAW found;
        const HANDLE search =
            FindFirstFileW(Wide(InDirectory(directory, ".dravik-*.tmp")).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return;
        }
        do {
            if (IsTemporaryName(std::wstring_view(found.cFileName))) {
                RemoveIfStale(Wide(InDirectory(directory, "")) + found.cFileName);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }

    int Close(FileHandle handle) override {
        return CloseHandle(Native(handle)) ? 0 : int(GetLastError());
    }

    std::string Describe(int error) const override {
        if (error == kNotRegularFile) {
            return "not a regular file";
        }
        char text[512] = {};
        const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, DWORD(error), 0, text, sizeof text, nullptr);
        std::string out(text, n);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.')) {
            out.pop_back();
        }
        return out.empty() ? "error " + std::to_string(error) : out;
    }

    bool IsAccessDenied(int error) const override {
        return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
    }

    bool IsLockHeld(int error) const override {
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
    }
};

}  // namespace

void IgnoreFileSizeSignal() {}

std::shared_ptr<IFileLayer> NativeFileLayer() {
    static const auto layer = std::make_shared<WindowsFileLayer>();
    return layer;
}

std::shared_ptr<IFileLayer> NamedTemporariesFileLayer() {
    return NativeFileLayer();
}

}  // namespace dravik
