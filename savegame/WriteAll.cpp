#include "savegame/WriteAll.h"

#include <algorithm>

namespace dravik {

std::string WriteAll(IFileLayer& files, FileHandle handle, const std::uint8_t* data,
                     std::size_t size, const std::string& subject, std::uint64_t* reached) {
    for (std::size_t offset = 0; offset < size;) {
        const std::size_t ask = std::min(size - offset, kMostPerFileCall);
        std::size_t done = 0;
        const int error = files.WriteAt(handle, offset, data + offset, ask, done);
        if (reached) {
            *reached = std::max<std::uint64_t>(*reached, offset + std::min(done, ask));
        }
        if (error != 0) {
            return "cannot write " + subject + ": " + files.Describe(error);
        }
        // A short write is not a failure: the next call writes the rest, or
        // says why it cannot (a full disk, for one).
        if (done == 0) {
            return "writing " + subject + " stopped after " + std::to_string(offset) + " of " +
                   std::to_string(size) + " bytes";
        }
        offset += std::min(done, ask);
    }
    return {};
}

}  // namespace dravik
