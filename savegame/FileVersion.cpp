#include "savegame/FileVersion.h"

#include <algorithm>
#include <memory>

#if DRAVIK_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace dravik {
namespace {

// As the read-back's: a file in the page cache is read at memory speed,
// and the save's peak memory stays that of its buffers.
constexpr std::size_t kDigestChunk = std::size_t(64) << 10;

std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
#if DRAVIK_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, data, size);
#else
    return std::uint32_t(crc32_z(crc, data, size));
#endif
}

}  // namespace

ContentDigest DigestOf(const std::uint8_t* data, std::size_t size) {
    return {size, Crc32(0, data, size)};
}

int DigestOfFile(IFileLayer& files, FileHandle handle, ContentDigest& digest) {
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kDigestChunk);
    ContentDigest read;
    for (;;) {
        std::size_t done = 0;
        if (const int error = files.ReadAt(handle, read.size, chunk.get(), kDigestChunk, done)) {
            return error;
        }
        done = std::min(done, kDigestChunk);
        if (done == 0) {
            digest = read;
            return 0;
        }
        read.crc = Crc32(read.crc, chunk.get(), done);
        read.size += done;
    }
}

}  // namespace dravik
