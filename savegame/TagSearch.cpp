/*
 * Looks for a tag in a byte buffer from either end and gives its offset from the start of the
 * buffer. Both functions first turn away an empty tag and one that cannot fit, so the unsigned
 * subtractions after that cannot wrap. With glibc the scanning goes to memmem and memrchr;
 * elsewhere a standard searcher and a plain loop do it.
 */
#include "savegame/TagSearch.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace dravik {

std::ptrdiff_t FindForward(const std::uint8_t* data, std::size_t size, std::size_t from,
                           std::string_view tag) {
    if (tag.empty() || from > size || size - from < tag.size()) {
        return kNotFound;
    }
#if defined(__GLIBC__)
    const void* hit = ::memmem(data + from, size - from, tag.data(), tag.size());
    return hit ? static_cast<const std::uint8_t*>(hit) - data : kNotFound;
#else
    const auto* first = reinterpret_cast<const char*>(data);
    const auto it = std::search(first + from, first + size,
                                std::boyer_moore_horspool_searcher(tag.begin(), tag.end()));
    return it == first + size ? kNotFound : it - first;
#endif
}

std::ptrdiff_t FindBackward(const std::uint8_t* data, std::size_t size, std::size_t highest,
                            std::size_t lowest, std::string_view tag) {
    if (tag.empty() || size < tag.size()) {
        return kNotFound;
    }
    // Keeps the memcmp below inside the buffer: with 10 bytes and a 4-byte tag, no start above 6
    // is tried.
    highest = std::min(highest, size - tag.size());
    const auto lead = static_cast<unsigned char>(tag.front());
    // Scan down for the tag's first byte, then compare the rest.
    std::size_t end = highest + 1;  // one past the highest offset still to examine
    while (end > lowest) {
#if defined(__GLIBC__)
        const void* hit = ::memrchr(data + lowest, lead, end - lowest);
        if (!hit) {
            return kNotFound;
        }
        const std::size_t at = std::size_t(static_cast<const std::uint8_t*>(hit) - data);
#else
        std::size_t at = end - 1;
        while (data[at] != lead) {
            if (at == lowest) {
                return kNotFound;
            }
            --at;
        }
#endif
        if (std::memcmp(data + at, tag.data(), tag.size()) == 0) {
            return std::ptrdiff_t(at);
        }
        // The failed offset drops out of the next scan, so the range shrinks each round and the
        // loop ends.
        end = at;
    }
    return kNotFound;
}

}  // namespace dravik
