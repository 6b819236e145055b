#pragma once

#include <cstdint>
#include <cstring>

// Little-endian 32-bit integers at arbitrary (unaligned) places, and the
// wrapping two's-complement arithmetic savegame numbers use. Nothing here
// casts a byte pointer to an integer pointer.
namespace dravik {

inline std::int32_t ReadLE32(const std::uint8_t* p) {
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                            std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);  // modular since C++20
}

inline void WriteLE32(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

// a + b, a - b and a * b modulo 2^32, without signed-overflow UB.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Division truncating toward zero; INT32_MIN / -1 wraps to INT32_MIN.
inline std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
    if (b == -1) {
        return WrapSub(0, a);
    }
    return a / b;
}

}  // namespace dravik
