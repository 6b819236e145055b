// The native file layer on POSIX systems.
#include "savegame/FileLayer.h"
#include "savegame/FilePaths.h"
#include "savegame/TemporaryNames.h"
#include <sys/file.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace dravik {
namespace {

// Our own error codes sit below zero, apart from errno values.
constexpr int kNotRegularFile = -2;

// One pread or pwrite, made again when a signal interrupts it.
template <class Call>
int Retried(Call call, std::size_t& done) {
    ssize_t n;
    do {
        n = call();
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        done = 0;
        return errno;
    }
    done = std::size_t(n);
    return 0;
}

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.size = std::uint64_t(st.st_size);
    stamp.device = std::uint64_t(st.st_dev);
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return stamp;
}

// Whether `error` of flock says the file system takes no locks (some FUSE
// mounts, old network shares).
bool TakesNoLocks(int error) {
    return error == ENOLCK || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Whether `error` of fchmod says the file system keeps no permission bits
// (FAT and NTFS mounted through FUSE, for one).
bool KeepsNoPermissions(int error) {
    return error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

int LockNow(int fd) {
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A hidden name that no "*.sav" listing picks up and no two calls share.
std::string TemporaryName(const std::string& directory) {
    static std::atomic<unsigned> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[96];
    std::snprintf(name, sizeof name, ".dravik-%ld-%u-%llx.tmp", long(::getpid()), ++counter,
                  static_cast<unsigned long long>(tick) & 0xFFFFFFull);
    return InDirectory(directory, name);
}

// What one look at a left temporary found.
enum class Sweep { kDone, kNoLocks };

// Removes the regular file `name` in the folder `at` unless a handle holds
// its lock. The name must still be the file that was locked when it goes.
Sweep RemoveIfStale(int at, const char* name) {
    struct stat named;
    if (::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) {
        return Sweep::kDone;
    }
    const int fd = ::openat(at, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Sweep::kDone;
    }
    Sweep out = Sweep::kDone;
    struct stat held;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)) {
        if (const int error = LockNow(fd); error == 0) {
            if (::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
                ::unlinkat(at, name, 0);
            }
        } else if (TakesNoLocks(error)) {
            out = Sweep::kNoLocks;
        }
    }
    ::close(fd);
    return out;
}

class PosixFileLayer final : public IFileLayer {
public:
    explicit PosixFileLayer(bool unnamedTemporaries) : m_unnamedTemporaries(unnamedTemporaries) {}

    int OpenExisting(const std::string& path, FileHandle& handle) override {
        return Open(path, O_RDWR, handle);
    }

    int OpenForReading(const std::string& path, FileHandle& handle) override {
        return Open(path, O_RDONLY, handle);
    }

    int ResolveLinks(const std::string& path, std::string& target) override {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            return errno;
        }
        target = resolved;
        std::free(resolved);
        return 0;
    }

    int SetLength(FileHandle handle, std::uint64_t size) override {
        int result;
        do {
            result = ::ftruncate(int(handle), off_t(size));
        } while (result != 0 && errno == EINTR);
        return result == 0 ? 0 : errno;
    }

    int StatHandle(FileHandle handle, FileStamp& stamp) override {
        struct stat st;
        if (::fstat(int(handle), &st) != 0) {
            return errno;
        }
        stamp = StampOf(st);
        return 0;
    }

    int StatPath(const std::string& path, FileStamp& stamp) override {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) {
            return errno;
        }
        stamp = StampOf(st);
        return 0;
    }

    int ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
               std::size_t& done) override {
        return Retried([&] { return ::pread(int(handle), buffer, size, off_t(offset)); }, done);
    }

    int WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer, std::size_t size,
                std::size_t& done) override {
        return Retried([&] { return ::pwrite(int(handle), buffer, size, off_t(offset)); }, done);
    }

    int CreateTemporary(const std::string& directory, const std::string& likePath,
                        FileHandle& handle, std::string& path) override {
        struct stat like;
        if (::stat(likePath.c_str(), &like) != 0) {
            return errno;
        }
        path.clear();
        int fd = -1;
#ifdef O_TMPFILE
        // An unnamed file can only be named later through /proc. No other
        // process can reach it before it is locked.
        if (m_unnamedTemporaries && ::access("/proc/self/fd", X_OK) == 0) {
            fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (fd >= 0) {
                if (const int error = LockNow(fd); error != 0 && !TakesNoLocks(error)) {
                    ::close(fd);
                    return error;
                }
            }
        }
#endif
        if (fd < 0) {
            if (const int error = CreateNamed(directory, fd, path)) {
                return error;
            }
        }
        // The owner first: changing it may clear set-id bits that fchmod
        // then sets again. Only root (or a member of the group) may give
        // the file away; elsewhere it stays ours, as a new file would.
        if (::fchown(fd, like.st_uid, like.st_gid) != 0 &&
            ::fchown(fd, uid_t(-1), like.st_gid) != 0) {
            // Neither may be set here; the save goes on with our own.
        }
        // A file system that keeps no permission bits leaves the file with
        // the ones it gives every file.
        if (::fchmod(fd, like.st_mode & 07777) != 0 && !KeepsNoPermissions(errno)) {
            const int error = errno;
            ::close(fd);
            if (!path.empty()) {
                ::unlink(path.c_str());
                path.clear();
            }
            return error;
        }
        handle = fd;
        return 0;
    }

    int NameTemporary(FileHandle handle, const std::string& directory, std::string& path) override {
        if (!path.empty()) {
            return 0;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(handle);
        for (int attempt = 0;; ++attempt) {
            const std::string name = TemporaryName(directory);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                path = name;
                return 0;
            }
            if (errno != EEXIST || attempt == 99) {
                return errno;
            }
        }
    }

    int Sync(FileHandle handle) override {
        return ::fsync(int(handle)) == 0 ? 0 : errno;
    }

    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int Remove(const std::string& path) override {
        return ::unlink(path.c_str()) == 0 ? 0 : errno;
    }

    int SyncDirectory(const std::string& directory) override {
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        const int error = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    }

    int TryLock(FileHandle handle) override {
        const int error = LockNow(int(handle));
        return TakesNoLocks(error) ? 0 : error;
    }

    void Unlock(FileHandle handle) override {
        ::flock(int(handle), LOCK_UN);
    }

    // A folder on a file system without locks is left alone: there a
    // temporary that a save is writing looks like one left behind.
    void RemoveStaleTemporaries(const std::string& directory) override {
        DIR* folder = ::opendir(directory.c_str());
        if (!folder) {
            return;
        }
        while (const dirent* entry = ::readdir(folder)) {
            if (IsTemporaryName(std::string_view(entry->d_name)) &&
                RemoveIfStale(::dirfd(folder), entry->d_name) == Sweep::kNoLocks) {
                break;
            }
        }
        ::closedir(folder);
    }

    int Close(FileHandle handle) override {
        // On Linux the descriptor is gone even when close reports EINTR.
        if (::close(int(handle)) != 0 && errno != EINTR) {
            return errno;
        }
        return 0;
    }

    std::string Describe(int error) const override {
        if (error == kNotRegularFile) {
            return "not a regular file";
        }
        return std::strerror(error);
    }

    bool IsAccessDenied(int error) const override {
        return error == EACCES || error == EPERM || error == EROFS;
    }

    bool IsLockHeld(int error) const override {
        return error == EWOULDBLOCK;
    }

private:
    static int Open(const std::string& path, int access, FileHandle& handle) {
        // Non-blocking so that a FIFO cannot stall the open; a savegame is
        // always a regular file, where the flag means nothing.
        const int fd = ::open(path.c_str(), access | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            return errno;
        }
        struct stat st;
        int error = 0;
        if (::fstat(fd, &st) != 0) {
            error = errno;
        } else if (!S_ISREG(st.st_mode)) {
            error = kNotRegularFile;
        }
        if (error != 0) {
            ::close(fd);
            return error;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        handle = fd;
        return 0;
    }

    // A new file under a new name, locked and still at that name: a sweep
    // in another process may take a file between its creation and its
    // lock, and remove it; then another name is tried.
    static int CreateNamed(const std::string& directory, int& fd, std::string& path) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = TemporaryName(directory);
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) {
                    continue;
                }
                const int error = errno;
                path.clear();
                return error;
            }
            const int error = LockNow(fd);
            if (error != 0 && error != EWOULDBLOCK && !TakesNoLocks(error)) {
                ::close(fd);
                ::unlink(path.c_str());
                path.clear();
                return error;
            }
            struct stat held;
            struct stat named;
            if (error != EWOULDBLOCK && ::fstat(fd, &held) == 0 && held.st_nlink > 0 &&
                ::lstat(path.c_str(), &named) == 0 && SameFile(held, named)) {
                return 0;
            }
            // Another process's sweep has it, and removes it.
            ::close(fd);
        }
        fd = -1;
        path.clear();
        return EEXIST;
    }

    bool m_unnamedTemporaries;
};

}  // namespace

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::shared_ptr<IFileLayer> NativeFileLayer() {
    static const auto layer = std::make_shared<PosixFileLayer>(true);
    return layer;
}

std::shared_ptr<IFileLayer> NamedTemporariesFileLayer() {
    static const auto layer = std::make_shared<PosixFileLayer>(false);
    return layer;
}

}  // namespace dravik
