#pragma once

#include "savegame/SafeReplace.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Writing a savegame over itself, for a folder that takes no new file (a
// game installed by another account): the one way left to save there.
namespace dravik {

// Writes the `size` bytes at `data` over the file `target` (what `path`
// names, links followed), provided it is still the version `expected`
// describes, stamp and bytes (any version when empty). It never truncates
// first: the old bytes are read into memory (and compared with `expected`),
// the new ones written over them, flushed, read back and compared, and only
// then, while the file holds nothing but this save's bytes, is it cut to its
// new length and flushed again. On any failure the old bytes are written
// back from memory and flushed, and the message says whether the file is as
// it was; except where the file holds bytes that are neither the old ones
// nor this save's: another program wrote it meanwhile, and its version is
// left as it is. `notBeside` says why no temporary file could be made
// beside it.
ReplaceOutcome ReplaceInPlace(IFileLayer& files, const std::string& path, const std::string& target,
                              const std::optional<FileVersion>& expected, const std::uint8_t* data,
                              std::size_t size, const std::string& notBeside);

}  // namespace dravik
