#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// The document's file layer: the few operations the savegame needs, each
// reporting an error code of the layer (0 on success; errno on POSIX,
// GetLastError on Windows). The native layer is POSIX, or on Windows
// CreateFile with delete sharing so the savegame can be replaced while open.
// Tests substitute a layer that fails chosen operations.
namespace dravik {

// What identifies one version of a file on disk: if any of these change,
// another program has written or replaced the file.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// The most one ReadAt or WriteAt is asked for or passes on: a count every
// system takes in one call (Windows counts a call's bytes in 32 bits).
inline constexpr std::size_t kMostPerFileCall = std::size_t(1) << 30;

class IFileLayer {
public:
    virtual ~IFileLayer() = default;

    // Opens an existing file for reading and writing; never creates one.
    virtual int OpenExisting(const std::string& path, FileHandle& handle) = 0;
    // Opens an existing file for reading only; never creates one.
    virtual int OpenForReading(const std::string& path, FileHandle& handle) = 0;
    // The file `path` names once every symbolic link on the way (and on
    // Windows every junction) is followed, the whole chain; fails when the
    // file does not exist.
    virtual int ResolveLinks(const std::string& path, std::string& target) = 0;
    virtual int StatHandle(FileHandle handle, FileStamp& stamp) = 0;
    virtual int StatPath(const std::string& path, FileStamp& stamp) = 0;
    // One read or write call at `offset`; `done` may be less than `size`.
    // A read that returns 0 bytes with no error is the end of the file.
    virtual int ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
                       std::size_t& done) = 0;
    virtual int WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer,
                        std::size_t size, std::size_t& done) = 0;
    // Cuts the file to `size` bytes (or extends it with zero bytes).
    virtual int SetLength(FileHandle handle, std::uint64_t size) = 0;
    // Creates a new, empty file in `directory`, readable and writable, whose
    // permissions copy those of `likePath` where the file system keeps
    // permissions (elsewhere the file has those it gives), and its owner and
    // group where the process may set them (elsewhere they stay the
    // process's own). The file is locked as TryLock locks for as long as the
    // handle stays open. Where the system allows it the file has no name yet
    // (`path` comes back empty), so nothing is left behind if the program
    // stops before NameTemporary.
    virtual int CreateTemporary(const std::string& directory, const std::string& likePath,
                                FileHandle& handle, std::string& path) = 0;
    // Gives a temporary file that has no name a new, unique one in
    // `directory`; leaves `path` as it is for a file that already has one.
    virtual int NameTemporary(FileHandle handle, const std::string& directory,
                              std::string& path) = 0;
    virtual int Sync(FileHandle handle) = 0;
    // Puts `from` in the place of `to` in one step, replacing it. Windows
    // before 10 1809, and Wine, refuse as permission refused to replace a
    // file that a handle holds open, though they let it be renamed.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Remove(const std::string& path) = 0;
    virtual int SyncDirectory(const std::string& directory) = 0;
    // Takes an exclusive advisory lock on the open file for as long as the
    // handle stays open. It keeps out other Dravik saves of the same file,
    // never readers or the game. Does not wait: fails with an error that
    // IsLockHeld recognises while another handle holds the lock. Where the
    // file system takes no locks it succeeds without one.
    virtual int TryLock(FileHandle handle) = 0;
    // Gives up the lock the handle holds, if any, and keeps the handle: a
    // temporary file that became the savegame must not keep other saves
    // out while the document holds it open.
    virtual void Unlock(FileHandle handle) = 0;
    // Removes the temporary files that interrupted saves left in `directory`:
    // only this layer's own names, only regular files (never what a link
    // points to), and only those no open handle holds, in this process or
    // another (every temporary is locked from its creation). Where the file
    // system takes no locks it removes nothing. Best effort; reports nothing.
    virtual void RemoveStaleTemporaries(const std::string& directory) = 0;
    // Releases the handle even when it reports an error.
    virtual int Close(FileHandle handle) = 0;
    // A human-readable reason for an error code of this layer.
    virtual std::string Describe(int error) const = 0;
    // Whether `error` says the system refused for lack of permission (or
    // because the file system is read-only).
    virtual bool IsAccessDenied(int error) const = 0;
    // Whether `error` of TryLock says another handle holds the lock.
    virtual bool IsLockHeld(int error) const = 0;
};

// Makes a file size limit (ulimit -f) an ordinary write error, EFBIG,
// which a save answers by putting the old bytes back, instead of the signal
// SIGXFSZ, which by default ends the process in the middle of writing over
// a savegame. The programs call it first thing; Windows has no such signal.
void IgnoreFileSizeSignal();

std::shared_ptr<IFileLayer> NativeFileLayer();
// The native layer as it works where the system has no unnamed files (on
// Windows, or a folder on a file system without them): every temporary file
// is named from the start.
std::shared_ptr<IFileLayer> NamedTemporariesFileLayer();

// A handle of `layer` that closes itself.
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { Close(); }

    void Reset(std::shared_ptr<IFileLayer> layer, FileHandle handle) {
        Close();
        m_layer = std::move(layer);
        m_handle = handle;
    }
    int Close() {
        int error = 0;
        if (m_handle != kNoFile && m_layer) {
            error = m_layer->Close(m_handle);
        }
        m_handle = kNoFile;
        return error;
    }
    void Swap(OpenFile& other) {
        std::swap(m_layer, other.m_layer);
        std::swap(m_handle, other.m_handle);
    }

private:
    std::shared_ptr<IFileLayer> m_layer;
    FileHandle m_handle = kNoFile;
};

}  // namespace dravik
