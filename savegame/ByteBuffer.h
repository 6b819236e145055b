#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The document's large buffers: the file image and the world data.
namespace dravik {

struct FreeBytes {
    bool hugeAligned = false;  // obtained aligned to a huge page
    void operator()(std::uint8_t* bytes) const noexcept;
};

using ByteBuffer = std::unique_ptr<std::uint8_t[], FreeBytes>;

// Uninitialised room for `size` bytes; throws std::bad_alloc when memory
// runs out. The first `filled` bytes are about to be written in one go:
// where the system has huge pages, the whole ones among them are asked for,
// since faulting fresh memory in 4 KiB pages costs as much as inflating it.
ByteBuffer AllocateBytes(std::size_t size, std::size_t filled);

}  // namespace dravik
