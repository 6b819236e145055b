/*
 * Every numbered operation first passes through Next, which counts and logs it, runs a waiting
 * hook and returns the fault chosen for it, or null. On null the call goes to the wrapped layer;
 * otherwise the method turns the fault into an error code or a spoiled result. Successful opens
 * and closes also keep the set of open handles up to date, so a test can look for leaks. Unlock
 * and the questions about error codes go straight through in the header and take no number, so
 * they never shift the numbering.
 */
#include "tests/savegame/FaultyFileLayer.h"

namespace dravik::test {
namespace {

// Next hands out a pointer, so the fault that FailFrom gives needs an object that lives as long as
// the program.
const FaultyFileLayer::Fault kError = FaultyFileLayer::Fault::Error;

// Permission refused, in the codes of the layer underneath.
#ifdef _WIN32
constexpr int kAccessDenied = 5;  // ERROR_ACCESS_DENIED
#else
constexpr int kAccessDenied = EACCES;
#endif

}  // namespace

// The set of open handles is deliberately not cleared: a handle opened before the restart is still
// open and must still be seen.
void FaultyFileLayer::Restart() {
    m_log.clear();
    // Numbering begins at 1, so 0 can stand for "no such operation" in both m_failFrom and
    // m_hookAt.
    m_count = m_failFrom = m_hookAt = 0;
    m_failOnce.clear();
    m_hook = nullptr;
    m_denyTemporaries = false;
    m_diskFullNext = false;
}

void FaultyFileLayer::FailOnce(int operation, Fault fault) {
    // Choosing the same number again replaces its earlier fault.
    m_failOnce[operation] = fault;
}

void FaultyFileLayer::FailFrom(int operation) {
    m_failFrom = operation;
}

void FaultyFileLayer::Before(int operation, std::function<void()> hook) {
    // There is room for one hook only; a later call replaces it.
    m_hookAt = operation;
    m_hook = std::move(hook);
}

const FaultyFileLayer::Fault* FaultyFileLayer::Next(const char* name) {
    ++m_count;
    m_log.emplace_back(name);
    // The hook runs after the operation is numbered and logged but before its fault is looked up.
    // If it throws, the operation stands in the log though it was never carried out.
    if (m_count == m_hookAt && m_hook) {
        m_hook();
    }
    // A fault chosen for one number wins over FailFrom. With FailFrom(2) and FailOnce(3,
    // DiskFull), operation 2 gets Error, 3 gets DiskFull and 4 gets Error again. The pointer leads
    // into the map and holds until Restart clears it.
    if (const auto once = m_failOnce.find(m_count); once != m_failOnce.end()) {
        return &once->second;
    }
    if (m_failFrom != 0 && m_count >= m_failFrom) {
        return &kError;
    }
    return nullptr;
}

int FaultyFileLayer::OpenExisting(const std::string& path, FileHandle& handle) {
    if (Next("OpenExisting")) {
        return kIoError;
    }
    const int error = m_inner->OpenExisting(path, handle);
    if (error == 0) {
        // Only a handle that was really opened is recorded; after an error its value means
        // nothing.
        m_open.insert(handle);
    }
    return error;
}

int FaultyFileLayer::OpenForReading(const std::string& path, FileHandle& handle) {
    if (Next("OpenForReading")) {
        return kIoError;
    }
    const int error = m_inner->OpenForReading(path, handle);
    if (error == 0) {
        m_open.insert(handle);
    }
    return error;
}

int FaultyFileLayer::ResolveLinks(const std::string& path, std::string& target) {
    return Next("ResolveLinks") ? kIoError : m_inner->ResolveLinks(path, target);
}

int FaultyFileLayer::SetLength(FileHandle handle, std::uint64_t size) {
    return Next("SetLength") ? kIoError : m_inner->SetLength(handle, size);
}

int FaultyFileLayer::StatHandle(FileHandle handle, FileStamp& stamp) {
    return Next("StatHandle") ? kIoError : m_inner->StatHandle(handle, stamp);
}

int FaultyFileLayer::StatPath(const std::string& path, FileStamp& stamp) {
    return Next("StatPath") ? kIoError : m_inner->StatPath(path, stamp);
}

int FaultyFileLayer::ReadAt(FileHandle handle, std::uint64_t offset, void* buffer, std::size_t size,
                            std::size_t& done) {
    // Set first, so that a fault which never reaches the wrapped layer still reports no bytes.
    done = 0;
    const Fault* fault = Next("ReadAt");
    if (!fault) {
        return m_inner->ReadAt(handle, offset, buffer, size, done);
    }
    switch (*fault) {
        case Fault::Flipped: {
            const int error = m_inner->ReadAt(handle, offset, buffer, size, done);
            // An empty read has no first byte to change. Otherwise one bit flips, so 0x41 becomes
            // 0x40, while the length and the result still look like success.
            if (done > 0) {
                static_cast<unsigned char*>(buffer)[0] ^= 0x01;
            }
            return error;
        }
        // Success with done at 0 is how the end of the file looks to the caller.
        case Fault::EndEarly:
            return 0;
        // Faults that mean nothing for a read, such as ShortWrite, count as a plain error.
        default:
            return kIoError;
    }
}

int FaultyFileLayer::WriteAt(FileHandle handle, std::uint64_t offset, const void* buffer,
                             std::size_t size, std::size_t& done) {
    done = 0;
    const Fault* fault = Next("WriteAt");
    // Looked at after Next, so this write is numbered and logged like the others, and before its
    // own fault, which it overrides. The flag is cleared at once: only one write is refused this
    // way.
    if (m_diskFullNext) {
        m_diskFullNext = false;
        return kDiskFull;
    }
    if (!fault) {
        return m_inner->WriteAt(handle, offset, buffer, size, done);
    }
    switch (*fault) {
        case Fault::ShortWrite:
            m_diskFullNext = true;
            // The caller learns of the short write from done alone: of 10 bytes, 5 are written and
            // done is 5. The write for the rest then meets the full disk.
            return m_inner->WriteAt(handle, offset, buffer, size / 2, done);
        case Fault::DiskFull:
            return kDiskFull;
        default:
            return kIoError;
    }
}

int FaultyFileLayer::CreateTemporary(const std::string& directory, const std::string& likePath,
                                     FileHandle& handle, std::string& path) {
    if (Next("CreateTemporary")) {
        return kIoError;
    }
    // Comes after Next, so the refused call keeps its number, and a fault chosen for that number
    // wins over the refusal.
    if (m_denyTemporaries) {
        return kAccessDenied;
    }
    const int error = m_inner->CreateTemporary(directory, likePath, handle, path);
    if (error == 0) {
        m_open.insert(handle);
    }
    return error;
}

int FaultyFileLayer::NameTemporary(FileHandle handle, const std::string& directory,
                                   std::string& path) {
    return Next("NameTemporary") ? kIoError : m_inner->NameTemporary(handle, directory, path);
}

int FaultyFileLayer::Sync(FileHandle handle) {
    return Next("Sync") ? kIoError : m_inner->Sync(handle);
}

int FaultyFileLayer::Rename(const std::string& from, const std::string& to) {
    if (const Fault* fault = Next("Rename")) {
        // Only Denied gives the permission code; any other fault on a rename is an I/O error.
        return *fault == Fault::Denied ? kAccessDenied : kIoError;
    }
    return m_inner->Rename(from, to);
}

int FaultyFileLayer::Remove(const std::string& path) {
    return Next("Remove") ? kIoError : m_inner->Remove(path);
}

int FaultyFileLayer::SyncDirectory(const std::string& directory) {
    return Next("SyncDirectory") ? kIoError : m_inner->SyncDirectory(directory);
}

int FaultyFileLayer::TryLock(FileHandle handle) {
    return Next("TryLock") ? kIoError : m_inner->TryLock(handle);
}

// A fault skips the clean-up, as a failing one would leave the files.
void FaultyFileLayer::RemoveStaleTemporaries(const std::string& directory) {
    if (!Next("RemoveStaleTemporaries")) {
        m_inner->RemoveStaleTemporaries(directory);
    }
}

int FaultyFileLayer::Close(FileHandle handle) {
    // The fault is only remembered here, because the handle has to be dropped from the set and
    // really closed in either case. Without a fault the wrapped layer's own result is returned.
    const bool fail = Next("Close") != nullptr;
    m_open.erase(handle);
    const int error = m_inner->Close(handle);
    return fail ? kIoError : error;
}

}  // namespace dravik::test
