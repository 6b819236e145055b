#pragma once

#include "savegame/FileLayer.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dravik::test {

// Wraps a real file layer, numbers every operation it passes on and makes
// chosen ones fail. A failed operation is not carried out, except Close,
// which releases the handle anyway as the real one does.
// The error codes of the native layer the faults report.
#ifdef _WIN32
inline constexpr int kIoError = 1117;  // ERROR_IO_DEVICE
inline constexpr int kDiskFull = 112;  // ERROR_DISK_FULL
#else
inline constexpr int kIoError = 5;    // EIO
inline constexpr int kDiskFull = 28;  // ENOSPC
#endif

class FaultyFileLayer final : public IFileLayer {
public:
    enum class Fault {
        Error,       // the operation reports kIoError
        ShortWrite,  // a write writes half its bytes and reports success; the
                     // next write finds the disk full, as a real full disk does
        DiskFull,    // a write reports kDiskFull
        Flipped,     // a read returns its bytes with the first one changed
        EndEarly,    // a read finds the end of the file at once
        Denied,      // a rename reports permission refused, as Windows
                     // refuses to replace a file held open
    };

    explicit FaultyFileLayer(std::shared_ptr<IFileLayer> inner = NativeFileLayer())
        : m_inner(std::move(inner)) {}

    // Starts numbering afresh at 1 and forgets earlier faults.
    void Restart();
    // Makes operation `operation` fail with `fault`; several may be chosen.
    void FailOnce(int operation, Fault fault = Fault::Error);
    void FailFrom(int operation);
    // Runs `hook` just before operation `operation` is carried out.
    void Before(int operation, std::function<void()> hook);
    // Every CreateTemporary reports permission refused, as in a folder the
    // process may not write; numbered as usual, not a fault of FailOnce or
    // FailFrom.
    void DenyTemporaries() { m_denyTemporaries = true; }

    const std::vector<std::string>& Log() const { return m_log; }
    const std::set<FileHandle>& OpenHandles() const { return m_open; }

    int OpenExisting(const std::string& path, FileHandle& handle) override;
    int OpenForReading(const std::string& path, FileHandle& handle) override;
    int ResolveLinks(const std::string& path, std::string& target) override;
    int SetLength(FileHandle handle, std::uint64_t size) override;
    int StatHandle(FileHandle handle, FileStamp& stamp) override;
    int StatPath(const std::string& path, FileStamp& stamp) override;
    int ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
               std::size_t& done) override;
    int WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer, std::size_t size,
                std::size_t& done) override;
    int CreateTemporary(const std::string& directory, const std::string& likePath,
                        FileHandle& handle, std::string& path) override;
    int NameTemporary(FileHandle handle, const std::string& directory, std::string& path) override;
    int Sync(FileHandle handle) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncDirectory(const std::string& directory) override;
    int TryLock(FileHandle handle) override;
    void Unlock(FileHandle handle) override { m_inner->Unlock(handle); }
    void RemoveStaleTemporaries(const std::string& directory) override;
    int Close(FileHandle handle) override;
    std::string Describe(int error) const override { return m_inner->Describe(error); }
    bool IsAccessDenied(int error) const override { return m_inner->IsAccessDenied(error); }
    bool IsLockHeld(int error) const override { return m_inner->IsLockHeld(error); }

private:
    // Numbers and logs the operation; the fault it gets, if any.
    const Fault* Next(const char* name);

    std::shared_ptr<IFileLayer> m_inner;
    std::vector<std::string> m_log;
    std::set<FileHandle> m_open;
    int m_count = 0;
    std::map<int, Fault> m_failOnce;
    int m_failFrom = 0;
    int m_hookAt = 0;
    std::function<void()> m_hook;
    bool m_denyTemporaries = false;
    bool m_diskFullNext = false;
};

}  // namespace dravik::test
