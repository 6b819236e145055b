#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Exact byte-for-byte tag searches over a buffer. A tag matches only where
// all of its bytes lie inside the buffer. Both searches use the C library's
// vectorised scans but examine exactly the offsets a plain loop would.
namespace dravik {

inline constexpr std::ptrdiff_t kNotFound = -1;

// The lowest offset >= `from` at which `tag` matches, or kNotFound.
std::ptrdiff_t FindForward(const std::uint8_t* data, std::size_t size, std::size_t from,
                           std::string_view tag);

// The highest offset in [lowest, highest] at which `tag` matches, or
// kNotFound. Offsets where the tag would run past the end are skipped.
std::ptrdiff_t FindBackward(const std::uint8_t* data, std::size_t size, std::size_t highest,
                            std::size_t lowest, std::string_view tag);

}  // namespace dravik
