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
    Temporary(IFileLayer& files, std::string directory)
        : m_files(files), m_directory(std::move(directory)) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { Discard(); }

    int Create(const std::string& like) {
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

}  // namespace

ReplaceOutcome ReplaceSavegameFile(IFileLayer& files, const std::string& path,
                                   const std::optional<FileVersion>& expected,
                                   const std::uint8_t* data, std::size_t size) {
    ReplaceOutcome out;
    // The savegame behind every link, where the new one must go.
    std::string target;
    if (const int error = files.ResolveLinks(path, target)) {
        out.message = msg::CannotCheck(path, files.Describe(error));
        return out;
    }
    SaveLock lock(files);
    if (std::string failed = lock.Take(target); !failed.empty()) {
        out.message = msg::NotSaved(path, failed);
        return out;
    }
    // True when the target still has the stamp we know (and, when asked,
    // the bytes); otherwise says why not.
    const auto unchanged = [&](bool readTheBytes) {
        FileStamp now;
        if (const int error = files.StatPath(target, now)) {
            out.message = msg::CannotCheck(path, files.Describe(error));
            return false;
        }
        if (expected && !(now == expected->stamp)) {
            out.message = msg::ChangedElsewhere(path);
            return false;
        }
        if (expected && readTheBytes) {
            ContentDigest contents;
            if (const int error = DigestOfFile(files, lock.Handle(), contents)) {
                out.message = msg::CannotCheck(path, files.Describe(error));
                return false;
            }
            if (!(contents == expected->contents)) {
                out.message = msg::ChangedElsewhere(path);
                return false;
            }
        }
        return true;
    };
    if (!unchanged(false)) {
        return out;
    }

    const std::string directory = DirectoryOf(target);
    files.RemoveStaleTemporaries(directory);
    Temporary temporary(files, directory);
    const auto fail = [&](const std::string& reason) {
        out.message = msg::NotSaved(path, reason) + temporary.Discard();
        return out;
    };
    if (const int error = temporary.Create(target)) {
        const std::string reason =
            "cannot create a temporary file in \"" + directory + "\": " + files.Describe(error);
        if (files.IsAccessDenied(error)) {
            return ReplaceInPlace(files, path, target, expected, data, size, reason);
        }
        return fail(reason);
    }

    const std::string subject = "the temporary file";
    if (std::string failed = WriteAll(files, temporary.Handle(), data, size, subject);
        !failed.empty()) {
        return fail(failed);
    }
    if (const int error = files.Sync(temporary.Handle())) {
        return fail("cannot flush the temporary file to disk: " + files.Describe(error));
    }
    // Read back what the system holds now and compare it byte for byte.
    if (std::string failed = CompareReadBack(files, temporary.Handle(), data, size, subject, true);
        !failed.empty()) {
        return fail(failed);
    }

    FileStamp stamp;
    if (const int error = files.StatHandle(temporary.Handle(), stamp)) {
        return fail("cannot examine the temporary file: " + files.Describe(error));
    }
    // The last look before the rename: the stamp, then every byte.
    if (!unchanged(true)) {
        out.message += temporary.Discard();
        return out;
    }
    if (const int error = temporary.Name()) {
        return fail("cannot give the temporary file a name in \"" + directory +
                    "\": " + files.Describe(error));
    }
    const Swap swap = PutInPlace(files, temporary, target);
    if (const int error = swap.error) {
        const std::string reason =
            "cannot put the new savegame in the place of the old one: " + files.Describe(error);
        if (!swap.aside.empty()) {
            // No savegame has the target's name now; the old one is whole.
            out.outcome = SaveOutcome::MovedAside;
            out.message =
                msg::MovedAside(path, reason, swap.aside, target, files.Describe(swap.back)) +
                temporary.Discard();
            return out;
        }
        if (files.IsAccessDenied(error)) {
            // A sticky shared folder lets us write the savegame but not
            // replace it: the temporary goes, the savegame is written over.
            if (std::string left = temporary.Discard(); !left.empty()) {
                out.message = msg::NotSaved(path, reason) + left;
                return out;
            }
            return ReplaceInPlace(files, path, target, expected, data, size, reason);
        }
        return fail(reason);
    }

    // The new savegame is in place; from here nothing can be undone.
    out.outcome = SaveOutcome::Saved;
    out.version = FileVersion{stamp, DigestOf(data, size)};
    out.handle = temporary.Keep();
    files.Unlock(out.handle);
    // The old savegame's name goes before the folder is flushed. On Windows
    // its file lasts until the document's handle on it closes.
    std::string oldLeft;
    if (!swap.aside.empty()) {
        if (const int error = files.Remove(swap.aside)) {
            oldLeft = msg::OldLeftBehind(swap.aside, files.Describe(error));
        }
    }
    if (const int error = files.SyncDirectory(directory)) {
        out.outcome = SaveOutcome::SavedWithWarning;
        out.message = msg::SavedNotFlushed(path, files.Describe(error));
    }
    if (!oldLeft.empty()) {
        out.outcome = SaveOutcome::SavedWithWarning;
        out.message = (out.message.empty() ? msg::Saved(path) : out.message) + oldLeft;
    }
    return out;
}

}  // namespace dravik
