#include "savegame/ByteBuffer.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace dravik {
namespace {

constexpr std::align_val_t kHugePage{std::size_t(2) << 20};

}  // namespace

void FreeBytes::operator()(std::uint8_t* bytes) const noexcept {
    if (hugeAligned) {
        ::operator delete[](bytes, kHugePage);
    } else {
        ::operator delete[](bytes);
    }
}

ByteBuffer AllocateBytes(std::size_t size, std::size_t filled) {
    size = size == 0 ? 1 : size;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr auto huge = std::size_t(kHugePage);
    if (filled >= huge && filled <= size) {
        auto* bytes = static_cast<std::uint8_t*>(::operator new[](size, kHugePage));
        // Only whole huge pages inside what is filled: a partly used one
        // would hold up to 2 MiB that nothing needs. Advice only; it may
        // be refused.
        ::madvise(bytes, filled / huge * huge, MADV_HUGEPAGE);
        return ByteBuffer(bytes, FreeBytes{true});
    }
#else
    (void)filled;
#endif
    return ByteBuffer(static_cast<std::uint8_t*>(::operator new[](size)));
}

}  // namespace dravik
