#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

// Aligned memory from the C library, for test programs that replace the
// global aligned operator new to watch what the document obtains.
namespace dravik::test {

// Room for `size` bytes aligned to `alignment` (a power of two); throws
// std::bad_alloc when memory runs out.
inline void* AllocateAligned(std::size_t size, std::size_t alignment) {
    const std::size_t rounded =
        (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
#ifdef _WIN32
    void* p = _aligned_malloc(rounded, alignment);
#else
    void* p = std::aligned_alloc(alignment, rounded);
#endif
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

inline void FreeAligned(void* p) noexcept {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

}  // namespace dravik::test
