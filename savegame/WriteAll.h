#pragma once

#include "savegame/FileLayer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Writing a whole buffer to an open file: a step the safe save and the
// in-place save share (ReadBack.h holds the other). It returns why it
// failed, or an empty string; `subject` names the file the way the message
// around it reads ("the temporary file", "it").
namespace dravik {

// Writes the `size` bytes at `data` from the file's start. `reached`, when
// given, is raised to the end of what the system took, also when it fails.
std::string WriteAll(IFileLayer& files, FileHandle handle, const std::uint8_t* data,
                     std::size_t size, const std::string& subject,
                     std::uint64_t* reached = nullptr);
}  // namespace dravik
