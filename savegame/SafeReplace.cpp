#include "savegame/SafeReplace.h"

#include "savegame/FilePaths.h"
#include "savegame/InPlaceReplace.h"
#include "savegame/Messages.h"
#include "savegame/ReadBack.h"
#include "savegame/TemporaryNames.h"
#include "savegame/WriteAll.h"

#include <chrono>
#include <thread>
#include <utility>

namespace dravik {
namespace {

// How long a save waits for another Dravik's save of the same file.
constexpr auto kLockWait = std::chrono::seconds(3);
constexpr auto kLockPoll = std::chrono::milliseconds(20);

// The savegame's save lock, held from the check that nobody changed the
// file to the end of the save: two Dravik saves of one file never overlap.
class SaveLock {
public:
    explicit SaveLock(IFileLayer& files) : m_files(files) {}
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        if (m_handle != kNoFile) {
            m_files.Close(m_handle);
        }
    }

    // Why the lock cannot be had, or an empty string.
    std::string Take(const std::string& target) {
        if (const int error = m_files.OpenForReading(target, m_handle)) {
            m_handle = kNoFile;
            return "cannot open it to lock it: " + m_files.Describe(error);
        }
        const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
        for (;;) {
            const int error = m_files.TryLock(m_handle);
            if (error == 0) {
                return {};
            }
            if (!m_files.IsLockHeld(error)) {
                return "cannot lock it: " + m_files.Describe(error);
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                return "another Dravik is saving it right now";
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }

    // The savegame, open for reading, as long as the lock is held.
    FileHandle Handle() const { return m_handle; }

private:
    IFileLayer& m_files;
    FileHandle m_handle = kNoFile;
};

// The temporary file while it is being written; removed on every way out
// unless it became the savegame.
class Temporary {
public:
    explicit Temporary(IFileLayer& files) : m_files(files) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { Discard(); }

    // A new temporary file in `directory`, with the permissions and owner
    // of `like`.
    int Create(const std::string& directory, const std::string& like) {
        m_directory = directory;
        return m_files.CreateTemporary(m_directory, like, m_handle, m_path);
    }
    int Name() { return m_files.NameTemporary(m_handle, m_directory, m_path); }
    int Rename(const std::string& to) {
        const int error = m_files.Rename(m_path, to);
        if (error == 0) {
            m_path.clear();  // it is the savegame now
        }
        return error;
    }
    FileHandle Handle() const { return m_handle; }
    const std::string& Path() const { return m_path; }
    FileHandle Keep() {
        const FileHandle handle = m_handle;
        m_handle = kNoFile;
        return handle;
    }
    // Removes and closes the file; the words for the message if it stays.
    // It goes while its handle still holds its lock, so no other save's
    // clean-up takes it for a left one in between.
    std::string Discard() {
        std::string left;
        if (!m_path.empty()) {
            if (const int error = m_files.Remove(m_path)) {
                left = msg::LeftBehind(m_path, m_files.Describe(error));
            }
            m_path.clear();
        }
        if (m_handle != kNoFile) {
            m_files.Close(m_handle);
            m_handle = kNoFile;
        }
        return left;
    }

private:
    IFileLayer& m_files;
    std::string m_directory;
    FileHandle m_handle = kNoFile;
    std::string m_path;
};

// What putting the new savegame in the place of the old one did.
struct Swap {
    int error = 0;      // why the new savegame is not in place, or 0
    std::string aside;  // where the old savegame stepped aside, as long as it is there
    int back = 0;       // why it could not be moved back, when it is still aside
};

// Renames the temporary file over `target`. Where the system refuses to
// replace a file held open (Windows before 10 1809, and Wine: the document
// holds the savegame open), the old savegame steps aside first, and moves
// back should the new one still not move in. Where the refusal is for lack
// of permission (a sticky folder), stepping aside is refused alike.
Swap PutInPlace(IFileLayer& files, Temporary& temporary, const std::string& target) {
    Swap swap;
    swap.error = temporary.Rename(target);
    if (swap.error == 0 || !files.IsAccessDenied(swap.error)) {
        return swap;
    }
    const std::string aside = AsideName(temporary.Path());
    if (const int error = files.Rename(target, aside)) {
        swap.error = error;
        return swap;
    }
    swap.error = temporary.Rename(target);
    if (swap.error != 0) {
        swap.back = files.Rename(aside, target);
    }
    if (swap.error == 0 || swap.back != 0) {
        swap.aside = aside;
    }
    return swap;
}

// One replace of a savegame through a temporary file beside it, in the
// steps SafeReplace.h lists. Holds the save lock and the temporary file to
// the end (the temporary goes first). Each step says whether the save goes
// on; where it stops, the outcome to hand back is in `m_out`.
class Replacement {
public:
    Replacement(IFileLayer& files, const std::string& path,
                const std::optional<FileVersion>& expected, const std::uint8_t* data,
                std::size_t size)
        : m_files(files),
          m_path(path),
          m_expected(expected),
          m_data(data),
          m_size(size),
          m_lock(files),
          m_temporary(files) {}

    ReplaceOutcome Run() {
        // The steps in the header's order; the last look before the rename
        // takes the stamp, then every byte.
        if (LockTarget() && Unchanged(Look::Stamp) && CreateTemporary() && FillTemporary() &&
            Unchanged(Look::StampAndBytes) && NameTemporary() && PutTemporaryInPlace()) {
            Settle();
        }
        return std::move(m_out);
    }

private:
    // Step 0: the savegame behind every link, where the new one must go,
    // and its lock.
    bool LockTarget() {
        if (const int error = m_files.ResolveLinks(m_path, m_target)) {
            return Stop(msg::CannotCheck(m_path, m_files.Describe(error)));
        }
        if (std::string failed = m_lock.Take(m_target); !failed.empty()) {
            return Refuse(failed);
        }
        return true;
    }

    // How closely the target is compared with the version we know.
    enum class Look : std::uint8_t { Stamp, StampAndBytes };

    // Steps 1 and 4: the target is still the version we know.
    bool Unchanged(Look look) {
        FileStamp now;
        if (const int error = m_files.StatPath(m_target, now)) {
            return Stop(msg::CannotCheck(m_path, m_files.Describe(error)));
        }
        if (m_expected && !(now == m_expected->stamp)) {
            return Stop(msg::ChangedElsewhere(m_path));
        }
        if (m_expected && look == Look::StampAndBytes) {
            ContentDigest contents;
            if (const int error = DigestOfFile(m_files, m_lock.Handle(), contents)) {
                return Stop(msg::CannotCheck(m_path, m_files.Describe(error)));
            }
            if (!(contents == m_expected->contents)) {
                return Stop(msg::ChangedElsewhere(m_path));
            }
        }
        return true;
    }

    // Step 2 begins: left temporary files go, a new one is made beside the
    // target; where the folder refuses it, the target is written in place.
    bool CreateTemporary() {
        m_directory = DirectoryOf(m_target);
        m_files.RemoveStaleTemporaries(m_directory);
        if (const int error = m_temporary.Create(m_directory, m_target)) {
            const std::string reason = "cannot create a temporary file in \"" + m_directory +
                                       "\": " + m_files.Describe(error);
            if (m_files.IsAccessDenied(error)) {
                return WriteInPlace(reason);
            }
            return Refuse(reason);
        }
        return true;
    }

    // Steps 2 and 3: every byte into the temporary file, flushed, read back
    // and compared; its stamp becomes the new version's.
    bool FillTemporary() {
        const std::string subject = "the temporary file";
        const FileHandle handle = m_temporary.Handle();
        if (std::string failed = WriteAll(m_files, handle, m_data, m_size, subject);
            !failed.empty()) {
            return Refuse(failed);
        }
        if (const int error = m_files.Sync(handle)) {
            return Refuse("cannot flush the temporary file to disk: " + m_files.Describe(error));
        }
        // Read back what the system holds now and compare it byte for byte.
        if (std::string failed = CompareReadBack(m_files, handle, m_data, m_size, subject, true);
            !failed.empty()) {
            return Refuse(failed);
        }
        if (const int error = m_files.StatHandle(handle, m_stamp)) {
            return Refuse("cannot examine the temporary file: " + m_files.Describe(error));
        }
        return true;
    }

    bool NameTemporary() {
        if (const int error = m_temporary.Name()) {
            return Refuse("cannot give the temporary file a name in \"" + m_directory +
                          "\": " + m_files.Describe(error));
        }
        return true;
    }

    // Step 4 ends: the rename, or what a refused one leaves.
    bool PutTemporaryInPlace() {
        m_swap = PutInPlace(m_files, m_temporary, m_target);
        const int error = m_swap.error;
        if (error == 0) {
            return true;
        }
        const std::string reason =
            "cannot put the new savegame in the place of the old one: " + m_files.Describe(error);
        if (!m_swap.aside.empty()) {
            // No savegame has the target's name now; the old one is whole.
            m_out.outcome = SaveOutcome::MovedAside;
            return Stop(msg::MovedAside(m_path, reason, m_swap.aside, m_target,
                                        m_files.Describe(m_swap.back)));
        }
        if (m_files.IsAccessDenied(error)) {
            // A sticky shared folder lets us write the savegame but not
            // replace it: the temporary goes, the savegame is written over.
            if (std::string left = m_temporary.Discard(); !left.empty()) {
                m_out.message = msg::NotSaved(m_path, reason) + left;
                return false;
            }
            return WriteInPlace(reason);
        }
        return Refuse(reason);
    }

    // The new savegame is in place; from here nothing can be undone. The
    // old savegame's name goes before the folder is flushed. On Windows
    // its file lasts until the document's handle on it closes.
    void Settle() {
        m_out.outcome = SaveOutcome::Saved;
        m_out.version = FileVersion{m_stamp, DigestOf(m_data, m_size)};
        m_out.handle = m_temporary.Keep();
        m_files.Unlock(m_out.handle);
        std::string oldLeft;
        if (!m_swap.aside.empty()) {
            if (const int error = m_files.Remove(m_swap.aside)) {
                oldLeft = msg::OldLeftBehind(m_swap.aside, m_files.Describe(error));
            }
        }
        if (const int error = m_files.SyncDirectory(m_directory)) {
            m_out.outcome = SaveOutcome::SavedWithWarning;
            m_out.message = msg::SavedNotFlushed(m_path, m_files.Describe(error));
        }
        if (!oldLeft.empty()) {
            m_out.outcome = SaveOutcome::SavedWithWarning;
            m_out.message = (m_out.message.empty() ? msg::Saved(m_path) : m_out.message) + oldLeft;
        }
    }

    // The save stops with `message`; the temporary file, if any, goes.
    bool Stop(const std::string& message) {
        m_out.message = message + m_temporary.Discard();
        return false;
    }
    bool Refuse(const std::string& reason) { return Stop(msg::NotSaved(m_path, reason)); }
    // The folder takes no new file (`notBeside` says why): the savegame is
    // written over instead, still under the lock.
    bool WriteInPlace(const std::string& notBeside) {
        m_out = ReplaceInPlace(m_files, m_path, m_target, m_expected, m_data, m_size, notBeside);
        return false;
    }

    IFileLayer& m_files;
    const std::string& m_path;
    const std::optional<FileVersion>& m_expected;
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::string m_target;
    std::string m_directory;
    SaveLock m_lock;
    Temporary m_temporary;
    FileStamp m_stamp;  // the temporary file's, once filled
    Swap m_swap;
    ReplaceOutcome m_out;
};

}  // namespace

ReplaceOutcome ReplaceSavegameFile(IFileLayer& files, const std::string& path,
                                   const std::optional<FileVersion>& expected,
                                   const std::uint8_t* data, std::size_t size) {
    Replacement replacement(files, path, expected, data, size);
    return replacement.Run();
}

}  // namespace dravik
