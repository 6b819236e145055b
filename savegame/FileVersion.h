#pragma once

#include "savegame/FileLayer.h"

#include <cstddef>
#include <cstdint>

// Which version of the savegame Dravik holds. The stamp (size, identity,
// modification time) is the quick test; the digest of the bytes is the sure
// one: on FAT, exFAT and NTFS the modification time ticks in whole seconds,
// so the game can write a savegame of the same size inside one tick and
// leave the stamp as it was.
namespace dravik {

// The length of a file's contents and their CRC-32.
struct ContentDigest {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool operator==(const ContentDigest&) const = default;
};

struct FileVersion {
    FileStamp stamp;
    ContentDigest contents;
};

// The digest of `size` bytes in memory, computed by the codec library the
// document links (libdeflate's or zlib's CRC-32).
ContentDigest DigestOf(const std::uint8_t* data, std::size_t size);

// The digest of an open file, read from its start to its end; 0, or the
// error of the read that failed.
int DigestOfFile(IFileLayer& files, FileHandle handle, ContentDigest& digest);

}  // namespace dravik
