#pragma once

#include "savegame/FileLayer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A file layer whose files live in memory: the fuzzer saves thousands of
// times a second through it, with the same steps as on disk (a temporary
// file without a name, read back, named, renamed over the savegame) and
// without the system calls. Folders are not modelled; every path is a file.
namespace dravik::hardening {

class MemoryFileLayer final : public IFileLayer {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Puts a file at `path` (a new version: another stamp) or reads it back.
    void Put(const std::string& path, const Bytes& bytes);
    Bytes Get(const std::string& path) const;
    // How many files there are, and how many handles are open.
    std::size_t FileCount() const { return m_files.size(); }
    std::size_t OpenCount() const { return m_open.size(); }

    int OpenExisting(const std::string& path, FileHandle& handle) override;
    int OpenForReading(const std::string& path, FileHandle& handle) override;
    // No links are modelled: every path names itself.
    int ResolveLinks(const std::string& path, std::string& target) override;
    int StatHandle(FileHandle handle, FileStamp& stamp) override;
    int StatPath(const std::string& path, FileStamp& stamp) override;
    int ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
               std::size_t& done) override;
    int WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer, std::size_t size,
                std::size_t& done) override;
    int SetLength(FileHandle handle, std::uint64_t size) override;
    int CreateTemporary(const std::string& directory, const std::string& likePath,
                        FileHandle& handle, std::string& path) override;
    int NameTemporary(FileHandle handle, const std::string& directory, std::string& path) override;
    int Sync(FileHandle handle) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncDirectory(const std::string& directory) override;
    int TryLock(FileHandle) override { return 0; }
    void Unlock(FileHandle) override {}
    void RemoveStaleTemporaries(const std::string&) override {}
    int Close(FileHandle handle) override;
    std::string Describe(int error) const override;
    bool IsAccessDenied(int error) const override;
    bool IsLockHeld(int) const override { return false; }

private:
    struct File {
        Bytes bytes;
        std::uint64_t inode = 0;
        std::int64_t modified = 0;
    };
    std::shared_ptr<File> NewFile();
    File* Open(FileHandle handle) const;
    static FileStamp StampOf(const File& file);

    std::map<std::string, std::shared_ptr<File>> m_files;
    std::map<FileHandle, std::shared_ptr<File>> m_open;
    std::map<FileHandle, bool> m_named;  // whether a temporary file has a name yet
    FileHandle m_nextHandle = 3;
    std::uint64_t m_nextInode = 1;
    std::int64_t m_clock = 0;  // every write is a new modification time
    int m_nextName = 0;
};

}  // namespace dravik::hardening
