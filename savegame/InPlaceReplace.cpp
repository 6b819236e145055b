#include "savegame/InPlaceReplace.h"

#include "savegame/Messages.h"
#include "savegame/ReadBack.h"
#include "savegame/WriteAll.h"

#include <algorithm>
#include <memory>
#include <new>

namespace dravik {
namespace {

// One in-place save; holds the open savegame and its old bytes.
class InPlace {
public:
    InPlace(IFileLayer& files, const std::string& path) : m_files(files), m_path(path) {}
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;
    ~InPlace() {
        if (m_handle != kNoFile) {
            m_files.Close(m_handle);
        }
    }

    ReplaceOutcome Run(const std::string& target, const std::optional<FileStamp>& expected,
                       const std::uint8_t* data, std::size_t size, const std::string& notBeside);

private:
    // Why the step failed, or empty. Each names the file the way the
    // message around it reads.
    std::string Describe(const std::string& what, int error) const {
        return what + ": " + m_files.Describe(error);
    }
    std::string ReadOld(std::size_t size);
    // Over the savegame; what `tracked` writes counts as written over.
    std::string Write(const std::uint8_t* data, std::size_t size, bool tracked) {
        return WriteAll(m_files, m_handle, data, size, "it", tracked ? &m_reached : nullptr);
    }
    // Whether the savegame starts with these bytes.
    std::string Compare(const std::uint8_t* data, std::size_t size) {
        return CompareReadBack(m_files, m_handle, data, size, "it", false);
    }
    ReplaceOutcome Refused(const std::string& reason) {
        ReplaceOutcome out;
        out.message = msg::NotSaved(m_path, reason);
        return out;
    }
    // Puts the old bytes back after `reason` stopped the save.
    ReplaceOutcome Restore(const std::string& reason);

    IFileLayer& m_files;
    const std::string& m_path;
    FileHandle m_handle = kNoFile;
    std::unique_ptr<std::uint8_t[]> m_old;
    std::size_t m_oldSize = 0;
    std::uint64_t m_reached = 0;  // the end of the bytes written over the old ones
    bool m_cut = false;           // the file's length was changed
};

std::string InPlace::ReadOld(std::size_t size) {
    try {
        m_old = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(size, 1));
    } catch (const std::bad_alloc&) {
        return "not enough memory to keep its old contents while writing over it";
    }
    m_oldSize = size;
    for (std::size_t offset = 0; offset <= size;) {
        // One byte more than the file should hold finds its end.
        std::uint8_t end = 0;
        const std::size_t ask = std::min(size - offset, kMostPerFileCall);
        std::uint8_t* into = ask == 0 ? &end : m_old.get() + offset;
        std::size_t done = 0;
        if (const int error = m_files.ReadAt(m_handle, offset, into, ask == 0 ? 1 : ask, done)) {
            return Describe("cannot read it before writing over it", error);
        }
        if (ask == 0) {
            return done == 0 ? std::string() : "it grew while it was read";
        }
        if (done == 0) {
            return "it ended early while it was read";
        }
        offset += done;
    }
    return {};
}

ReplaceOutcome InPlace::Restore(const std::string& reason) {
    ReplaceOutcome out;
    if (m_reached == 0 && !m_cut) {
        // Not one byte was written: the savegame is as it was.
        out.message = msg::NotSaved(m_path, reason);
        return out;
    }
    // Only what was written over (or cut away) is written back, so a file
    // size limit below the old length cannot stop the way back.
    const auto back =
        m_cut ? m_oldSize : std::size_t(std::min<std::uint64_t>(m_reached, m_oldSize));
    std::string failed = Write(m_old.get(), back, false);
    if (failed.empty() && (m_cut || m_reached > m_oldSize)) {
        if (const int error = m_files.SetLength(m_handle, m_oldSize)) {
            failed = Describe("cannot give it back its old length", error);
        }
    }
    if (failed.empty()) {
        if (const int error = m_files.Sync(m_handle)) {
            failed = Describe("cannot flush it to disk", error);
        }
    }
    if (failed.empty()) {
        failed = Compare(m_old.get(), m_oldSize);
    }
    // Whatever it holds now, the file's stamp is what a later save must
    // find, so that saving again can mend it.
    FileStamp now;
    const int statError = m_files.StatHandle(m_handle, now);
    if (statError == 0) {
        out.stamp = now;
    }
    if (failed.empty()) {
        if (statError != 0) {
            failed = Describe("cannot examine it", statError);
        } else if (now.size != m_oldSize) {
            failed = "it does not have its old length";
        }
    }
    if (failed.empty()) {
        out.message = msg::NotSaved(m_path, reason);
    } else {
        out.outcome = SaveOutcome::MayBeDamaged;
        out.message = msg::NotRestored(m_path, reason, failed);
    }
    return out;
}

ReplaceOutcome InPlace::Run(const std::string& target, const std::optional<FileStamp>& expected,
                            const std::uint8_t* data, std::size_t size,
                            const std::string& notBeside) {
    if (const int error = m_files.OpenExisting(target, m_handle)) {
        m_handle = kNoFile;
        return Refused(notBeside +
                       ", and the savegame cannot be written in place: " + m_files.Describe(error));
    }
    FileStamp now;
    if (const int error = m_files.StatHandle(m_handle, now)) {
        return Refused(Describe("cannot check whether another program changed it", error));
    }
    if (expected && !(now == *expected)) {
        ReplaceOutcome out;
        out.message = msg::ChangedElsewhere(m_path);
        return out;
    }
    if (std::string failed = ReadOld(std::size_t(now.size)); !failed.empty()) {
        return Refused(failed);
    }

    if (std::string failed = Write(data, size, true); !failed.empty()) {
        return Restore(failed);
    }
    if (const int error = m_files.Sync(m_handle)) {
        return Restore(Describe("cannot flush it to disk", error));
    }
    if (std::string failed = Compare(data, size); !failed.empty()) {
        return Restore(failed);
    }
    if (size < m_oldSize) {
        m_cut = true;
        if (const int error = m_files.SetLength(m_handle, size)) {
            return Restore(Describe("cannot cut it to its new length", error));
        }
        if (const int error = m_files.Sync(m_handle)) {
            return Restore(Describe("cannot flush it to disk", error));
        }
    }
    FileStamp stamp;
    if (const int error = m_files.StatHandle(m_handle, stamp)) {
        return Restore(Describe("cannot examine it", error));
    }
    if (stamp.size != size) {
        return Restore("it does not have its new length");
    }
    ReplaceOutcome out;
    out.outcome = SaveOutcome::Saved;
    out.stamp = stamp;
    out.handle = m_handle;
    m_handle = kNoFile;
    return out;
}

}  // namespace

ReplaceOutcome ReplaceInPlace(IFileLayer& files, const std::string& path, const std::string& target,
                              const std::optional<FileStamp>& expected, const std::uint8_t* data,
                              std::size_t size, const std::string& notBeside) {
    InPlace save(files, path);
    return save.Run(target, expected, data, size, notBeside);
}

}  // namespace dravik
