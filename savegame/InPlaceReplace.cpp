#include "savegame/InPlaceReplace.h"

#include "savegame/Messages.h"
#include "savegame/ReadBack.h"
#include "savegame/WriteAll.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace dravik {
namespace {

constexpr std::size_t kExamineChunk = std::size_t(64) << 10;

// Whose bytes the savegame holds after this save wrote over it.
enum class Holder : std::uint8_t {
    ThisSave,        // each byte is one this save wrote or the one there before
    AnotherProgram,  // some byte, or the length, is neither
    Unknown,         // the file could not be read
};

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

    ReplaceOutcome Run(const std::string& target, const std::optional<FileVersion>& expected,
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
    // Whether the savegame holds these bytes, to its end or (`toTheEnd`
    // false) followed by anything.
    std::string Compare(const std::uint8_t* data, std::size_t size, bool toTheEnd) {
        return CompareReadBack(m_files, m_handle, data, size, "it", toTheEnd);
    }
    // Whether the savegame holds the new bytes and behind them, up to the
    // old end, the old ones: nothing but this save's work.
    std::string CompareBeforeTheCut();
    Holder WhoseBytes();
    bool OursOrOld(const std::uint8_t* bytes, std::uint64_t at, std::size_t count) const;
    // A save stopped before a byte was written, saying why.
    static ReplaceOutcome Stopped(std::string message) {
        ReplaceOutcome out;
        out.message = std::move(message);
        return out;
    }
    ReplaceOutcome Refused(const std::string& reason) {
        return Stopped(msg::NotSaved(m_path, reason));
    }
    ReplaceOutcome CannotCheck(int error) {
        return Stopped(msg::CannotCheck(m_path, m_files.Describe(error)));
    }
    ReplaceOutcome ChangedElsewhere() { return Stopped(msg::ChangedElsewhere(m_path)); }
    // Puts the old bytes back after `reason` stopped the save.
    ReplaceOutcome Restore(const std::string& reason);
    // The file's version as it stands, where it can be examined.
    std::optional<FileVersion> Examine();

    IFileLayer& m_files;
    const std::string& m_path;
    FileHandle m_handle = kNoFile;
    std::unique_ptr<std::uint8_t[]> m_old;
    std::size_t m_oldSize = 0;
    ContentDigest m_oldContents;
    const std::uint8_t* m_new = nullptr;
    std::size_t m_newSize = 0;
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

std::string InPlace::CompareBeforeTheCut() {
    if (m_newSize >= m_oldSize) {
        return Compare(m_new, m_newSize, true);
    }
    if (std::string failed = Compare(m_new, m_newSize, false); !failed.empty()) {
        return failed;
    }
    return CompareReadBack(m_files, m_handle, m_old.get() + m_newSize, m_oldSize - m_newSize, "it",
                           true, m_newSize);
}

bool InPlace::OursOrOld(const std::uint8_t* bytes, std::uint64_t at, std::size_t count) const {
    // The quick way first: the whole piece is one of the two.
    const auto matches = [&](const std::uint8_t* source, std::size_t size) {
        return at + count <= size && std::memcmp(bytes, source + at, count) == 0;
    };
    if (matches(m_new, m_newSize) || matches(m_old.get(), m_oldSize)) {
        return true;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint64_t i = at + k;
        const bool old = i < m_oldSize && bytes[k] == m_old[i];
        const bool ours = i < m_newSize && bytes[k] == m_new[i];
        if (!old && !ours) {
            return false;
        }
    }
    return true;
}

// A save that stopped part way leaves each byte either old or new, and the
// file as long as the old one, the new one, or as far as the writing got.
Holder InPlace::WhoseBytes() {
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kExamineChunk);
    std::uint64_t length = 0;
    for (;;) {
        std::size_t done = 0;
        if (m_files.ReadAt(m_handle, length, chunk.get(), kExamineChunk, done) != 0) {
            return Holder::Unknown;
        }
        done = std::min(done, kExamineChunk);
        if (done == 0) {
            break;
        }
        if (!OursOrOld(chunk.get(), length, done)) {
            return Holder::AnotherProgram;
        }
        length += done;
    }
    const std::uint64_t partial = std::max<std::uint64_t>(m_oldSize, m_reached);
    return length == m_oldSize || length == m_newSize || length == partial ? Holder::ThisSave
                                                                           : Holder::AnotherProgram;
}

std::optional<FileVersion> InPlace::Examine() {
    FileVersion version;
    if (m_files.StatHandle(m_handle, version.stamp) != 0 ||
        DigestOfFile(m_files, m_handle, version.contents) != 0) {
        return std::nullopt;
    }
    return version;
}

ReplaceOutcome InPlace::Restore(const std::string& reason) {
    ReplaceOutcome out;
    if (m_reached == 0 && !m_cut) {
        // Not one byte was written: the savegame is as it was.
        out.message = msg::NotSaved(m_path, reason);
        return out;
    }
    // The game may have written the savegame since this save began: then
    // its version stays, and the old bytes do not go back over it. Where it
    // cannot be read the old bytes go back, as a save of ours is the likelier.
    if (WhoseBytes() == Holder::AnotherProgram) {
        if (!m_cut) {
            // No version: the next save finds the file changed, and says so.
            out.message = msg::OtherVersionKept(m_path);
            return out;
        }
        // Cut short by this save: saving again may mend it.
        out.outcome = SaveOutcome::MayBeDamaged;
        out.message = msg::OtherVersionCut(m_path);
        out.version = Examine();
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
        failed = Compare(m_old.get(), m_oldSize, true);
    }
    FileStamp now;
    if (failed.empty()) {
        if (const int error = m_files.StatHandle(m_handle, now)) {
            failed = Describe("cannot examine it", error);
        } else if (now.size != m_oldSize) {
            failed = "it does not have its old length";
        }
    }
    if (failed.empty()) {
        // The old bytes under a new stamp.
        out.message = msg::NotSaved(m_path, reason);
        out.version = FileVersion{now, m_oldContents};
        return out;
    }
    // Whatever it holds now is what a later save must find, so that saving
    // again can mend it.
    out.outcome = SaveOutcome::MayBeDamaged;
    out.message = msg::NotRestored(m_path, reason, failed);
    out.version = Examine();
    return out;
}

ReplaceOutcome InPlace::Run(const std::string& target, const std::optional<FileVersion>& expected,
                            const std::uint8_t* data, std::size_t size,
                            const std::string& notBeside) {
    if (const int error = m_files.OpenExisting(target, m_handle)) {
        m_handle = kNoFile;
        return Refused(notBeside +
                       ", and the savegame cannot be written in place: " + m_files.Describe(error));
    }
    FileStamp now;
    if (const int error = m_files.StatHandle(m_handle, now)) {
        return CannotCheck(error);
    }
    if (expected && !(now == expected->stamp)) {
        return ChangedElsewhere();
    }
    if (std::string failed = ReadOld(std::size_t(now.size)); !failed.empty()) {
        return Refused(failed);
    }
    // The last look before writing: the bytes themselves.
    m_oldContents = DigestOf(m_old.get(), m_oldSize);
    if (expected && !(m_oldContents == expected->contents)) {
        return ChangedElsewhere();
    }

    m_new = data;
    m_newSize = size;
    if (std::string failed = Write(data, size, true); !failed.empty()) {
        return Restore(failed);
    }
    if (const int error = m_files.Sync(m_handle)) {
        return Restore(Describe("cannot flush it to disk", error));
    }
    // The file is cut only while it holds this save's bytes and no other.
    if (std::string failed = CompareBeforeTheCut(); !failed.empty()) {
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
        // Another program may have written between that look and the cut.
        if (std::string failed = Compare(data, size, true); !failed.empty()) {
            return Restore(failed);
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
    out.version = FileVersion{stamp, DigestOf(data, size)};
    out.handle = m_handle;
    m_handle = kNoFile;
    return out;
}

}  // namespace

ReplaceOutcome ReplaceInPlace(IFileLayer& files, const std::string& path, const std::string& target,
                              const std::optional<FileVersion>& expected, const std::uint8_t* data,
                              std::size_t size, const std::string& notBeside) {
    InPlace save(files, path);
    return save.Run(target, expected, data, size, notBeside);
}

}  // namespace dravik
