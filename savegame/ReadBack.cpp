/*
 * Checks a written file by reading it in chunks and comparing each with the bytes in memory,
 * returning at the first difference or failed read.
 */
#include "savegame/ReadBack.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace dravik {
namespace {

constexpr std::size_t kReadBackChunk = 64 * 1024;

}  // namespace

std::string CompareReadBack(IFileLayer& files, FileHandle handle, const std::uint8_t* data,
                            std::size_t size, const std::string& subject, bool toTheEnd,
                            std::uint64_t from) {
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kReadBackChunk);
    // With `toTheEnd` and 100000 bytes, full reads ask for 65536, then for 34465 and get 34464,
    // then for 1 and get 0, which is success.
    for (std::size_t offset = 0;;) {
        const std::size_t left = size - offset;
        if (left == 0 && !toTheEnd) {
            return {};
        }
        // To find the end, the last call asks for one byte more than is left.
        const std::size_t ask =
            toTheEnd ? std::min(left, kReadBackChunk - 1) + 1 : std::min(left, kReadBackChunk);
        std::size_t done = 0;
        if (const int error = files.ReadAt(handle, from + offset, chunk.get(), ask, done)) {
            return "cannot read " + subject + " back: " + files.Describe(error);
        }
        done = std::min(done, ask);
        // Possible only with `toTheEnd`, as otherwise `ask` never exceeds `left`. It must come
        // before memcmp, which would else read past the end of `data`.
        if (done > left) {
            return subject + " holds more bytes than were written";
        }
        if (std::memcmp(chunk.get(), data + offset, done) != 0) {
            return subject + " does not hold the bytes that were written";
        }
        if (done == 0) {
            return offset == size ? std::string()
                                  : subject + " holds fewer bytes than were written";
        }
        // A short read is no error: the next round goes on where it stopped.
        offset += done;
    }
}

}  // namespace dravik
