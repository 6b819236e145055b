#pragma once

#include "savegame/FileLayer.h"
#include "savegame/FileVersion.h"
#include "savegame/SaveResult.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Puts new contents in the place of a file without ever leaving it half
// written: the bytes go to a temporary file in the same folder, which is
// checked and flushed before one rename replaces the old file.
namespace dravik {

struct ReplaceOutcome {
    SaveOutcome outcome = SaveOutcome::NotSaved;
    // Why nothing was replaced, or a warning about a replace that happened.
    std::string message;
    // After a replace: the new file, still open.
    FileHandle handle = kNoFile;
    // The file's version whenever this save changed it and could examine
    // it after: replaced, written over and put back (the same bytes under a
    // new stamp), or left damaged. Empty when the file was not touched, is
    // another program's now, or could not be examined.
    std::optional<FileVersion> version;
};

// Replaces the file at `path` with the `size` bytes at `data`, provided it
// is still the version `expected` describes (any version when `expected` is
// empty: a file this program damaged and could not examine since). The
// game takes no lock, so what remains open is the moment between the last
// check of the file's bytes and the rename (or the in-place write).
// Symbolic links are followed to the file they name (the target), which is
// replaced; the links stay. The steps, each checked:
//  0. the target's save lock is taken, waiting a moment while another
//     Dravik holds it, and held to the end; temporary files that
//     interrupted saves left beside it are removed;
//  1. the target still has the stamp of `expected` (size, modification
//     time, identity): the quick test;
//  2. a temporary file beside it, with its permissions and owner, gets
//     every byte;
//  3. the temporary file is flushed to disk and read back and compared;
//  4. the target is checked again, its stamp and then its bytes, read whole
//     and compared with the digest of `expected`; the temporary file is
//     named and renamed
//     over it; where the system will not replace a file held open, the
//     target first steps aside under a hidden name (TemporaryNames.h),
//     removed once the new file is in place; then the folder is flushed.
// Up to the rename a failure leaves the target untouched and removes the
// temporary file; only when a target that stepped aside cannot move back
// is it left under its hidden name (MovedAside), which the message gives.
// A failure after the rename cannot undo it: the file is replaced, and the
// message warns that the folder may not be on disk yet, or that the old
// file stayed beside it.
// Where the folder refuses the temporary file, or the rename, for lack of
// permission (a folder of another account, a sticky shared folder), the
// target is written in place instead (InPlaceReplace.h).
ReplaceOutcome ReplaceSavegameFile(IFileLayer& files, const std::string& path,
                                   const std::optional<FileVersion>& expected,
                                   const std::uint8_t* data, std::size_t size);

}  // namespace dravik
