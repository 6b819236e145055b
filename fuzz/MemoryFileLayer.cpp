/*
 * Keeps files as shared objects that paths and open handles both point to. Renaming, removing or
 * replacing a path therefore changes the path table alone, and a handle opened earlier goes on
 * using its old contents, as with an inode on POSIX systems. A temporary file starts with a handle
 * and no path, gets one from NameTemporary and can then be renamed over its target. Operations
 * return 0 or an errno value.
 */
#include "fuzz/MemoryFileLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dravik::hardening {

std::shared_ptr<MemoryFileLayer::File> MemoryFileLayer::NewFile() {
    auto file = std::make_shared<File>();
    file->inode = m_nextInode++;
    // The clock is raised for new files and for writes, so two versions of equal size still have
    // different times.
    file->modified = ++m_clock;
    return file;
}

// The pointer is borrowed from the handle table and holds while the handle stays open; an unknown
// handle gives null.
MemoryFileLayer::File* MemoryFileLayer::Open(FileHandle handle) const {
    const auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : it->second.get();
}

FileStamp MemoryFileLayer::StampOf(const File& file) {
    FileStamp stamp;
    stamp.size = file.bytes.size();
    stamp.device = 1;
    stamp.inode = file.inode;
    stamp.modifiedNs = file.modified;
    return stamp;
}

void MemoryFileLayer::Put(const std::string& path, const Bytes& bytes) {
    auto file = NewFile();
    file->bytes = bytes;
    // Swaps in a new file object instead of writing into the old one, so open handles keep the old
    // bytes.
    m_files[path] = std::move(file);
}

MemoryFileLayer::Bytes MemoryFileLayer::Get(const std::string& path) const {
    const auto it = m_files.find(path);
    // A missing path and an empty file give the same answer here.
    return it == m_files.end() ? Bytes{} : it->second->bytes;
}

int MemoryFileLayer::OpenExisting(const std::string& path, FileHandle& handle) {
    const auto it = m_files.find(path);
    if (it == m_files.end()) {
        return ENOENT;
    }
    handle = m_nextHandle++;
    m_open[handle] = it->second;
    // An opened file has a path already, so NameTemporary leaves it alone.
    m_named[handle] = true;
    return 0;
}

int MemoryFileLayer::OpenForReading(const std::string& path, FileHandle& handle) {
    return OpenExisting(path, handle);
}

int MemoryFileLayer::ResolveLinks(const std::string& path, std::string& target) {
    if (m_files.find(path) == m_files.end()) {
        return ENOENT;
    }
    target = path;
    return 0;
}

int MemoryFileLayer::StatHandle(FileHandle handle, FileStamp& stamp) {
    const File* file = Open(handle);
    if (!file) {
        return EBADF;
    }
    stamp = StampOf(*file);
    return 0;
}

int MemoryFileLayer::StatPath(const std::string& path, FileStamp& stamp) {
    const auto it = m_files.find(path);
    if (it == m_files.end()) {
        return ENOENT;
    }
    stamp = StampOf(*it->second);
    return 0;
}

int MemoryFileLayer::ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
                            std::size_t& done) {
    const File* file = Open(handle);
    if (!file) {
        return EBADF;
    }
    done = 0;
    // Reading at or behind the end succeeds with 0 bytes. In a file of 10 bytes, asking for 4 at
    // offset 8 gives 2.
    if (offset < file->bytes.size()) {
        done = std::min<std::size_t>(size, file->bytes.size() - std::size_t(offset));
        std::memcpy(buffer, file->bytes.data() + offset, done);
    }
    return 0;
}

int MemoryFileLayer::WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer,
                             std::size_t size, std::size_t& done) {
    File* file = Open(handle);
    if (!file) {
        return EBADF;
    }
    if (file->bytes.size() < offset + size) {
        // The gap is filled with zeros: writing 4 bytes at offset 10 of a 3-byte file makes it 14
        // long, with bytes 3 to 9 zero.
        file->bytes.resize(std::size_t(offset + size));
    }
    std::memcpy(file->bytes.data() + offset, buffer, size);
    file->modified = ++m_clock;
    done = size;
    return 0;
}

int MemoryFileLayer::SetLength(FileHandle handle, std::uint64_t size) {
    File* file = Open(handle);
    if (!file) {
        return EBADF;
    }
    file->bytes.resize(std::size_t(size));
    file->modified = ++m_clock;
    return 0;
}

int MemoryFileLayer::CreateTemporary(const std::string&, const std::string&, FileHandle& handle,
                                     std::string& path) {
    handle = m_nextHandle++;
    m_open[handle] = NewFile();
    m_named[handle] = false;
    // The empty path shows that the file has no name yet. If it is closed like this, its contents
    // are gone.
    path.clear();
    return 0;
}

int MemoryFileLayer::NameTemporary(FileHandle handle, const std::string& directory,
                                   std::string& path) {
    if (!Open(handle)) {
        return EBADF;
    }
    if (!m_named[handle]) {
        // The counter never goes back, so a name is not given twice by one layer. A second call
        // for the same handle leaves path as it was.
        path = directory + "/.dravik-" + std::to_string(m_nextName++);
        m_files[path] = m_open[handle];
        m_named[handle] = true;
    }
    return 0;
}

int MemoryFileLayer::Sync(FileHandle handle) {
    return Open(handle) ? 0 : EBADF;
}

int MemoryFileLayer::Rename(const std::string& from, const std::string& to) {
    const auto it = m_files.find(from);
    if (it == m_files.end()) {
        return ENOENT;
    }
    // Holds the file across the erase. Erasing before inserting also keeps the file when both
    // paths are equal. The target then shows the moved file's inode and time.
    auto file = it->second;
    m_files.erase(it);
    m_files[to] = std::move(file);
    return 0;
}

int MemoryFileLayer::Remove(const std::string& path) {
    return m_files.erase(path) ? 0 : ENOENT;
}

int MemoryFileLayer::SyncDirectory(const std::string&) {
    return 0;
}

int MemoryFileLayer::Close(FileHandle handle) {
    m_named.erase(handle);
    // Drops the handle's share; the contents live on if a path or another handle still has them.
    return m_open.erase(handle) ? 0 : EBADF;
}

std::string MemoryFileLayer::Describe(int error) const {
    return std::strerror(error);
}

bool MemoryFileLayer::IsAccessDenied(int error) const {
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace dravik::hardening
