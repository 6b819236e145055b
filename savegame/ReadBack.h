#pragma once

#include "savegame/FileLayer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reading a written file back to compare: the step after WriteAll that the
// safe save and the in-place save share. It returns why the file does not
// hold what was written, or an empty string; `subject` names the file the
// way the message around it reads ("the temporary file", "it").
namespace dravik {

// Whether the file holds the `size` bytes at `data` from offset `from` on.
// With `toTheEnd` it must also end there; without, what follows is not
// looked at (a file not yet cut to its new length).
std::string CompareReadBack(IFileLayer& files, FileHandle handle, const std::uint8_t* data,
                            std::size_t size, const std::string& subject, bool toTheEnd,
                            std::uint64_t from = 0);

}  // namespace dravik
