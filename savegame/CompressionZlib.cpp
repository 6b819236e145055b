// The zlib backend: uncompress and compress, which work on one buffer in
// one call. Lengths are uLong, 32 bits on Windows; the world data never
// exceeds 2 GiB.
#include "savegame/Compression.h"

#include <zlib.h>

namespace dravik {
namespace {

class ZlibCodecImpl final : public ICodec {
public:
    std::string_view Name() const override { return "zlib"; }

    std::optional<std::size_t> Inflate(const std::uint8_t* input, std::size_t size,
                                       std::uint8_t* output, std::size_t room) override {
        if (room == 0) {
            // uncompress takes no room as "any size, keep nothing": one
            // byte of room shows whether the stream needs any.
            std::uint8_t spare = 0;
            uLongf one = 1;
            const bool empty = uncompress(&spare, &one, input, uLong(size)) == Z_OK && one == 0;
            return empty ? std::optional<std::size_t>(0) : std::nullopt;
        }
        uLongf produced = uLongf(room);
        if (uncompress(output, &produced, input, uLong(size)) != Z_OK) {
            return std::nullopt;
        }
        return std::size_t(produced);
    }

    std::size_t DeflateBound(std::size_t size) override { return compressBound(uLong(size)); }

    std::optional<std::size_t> Deflate(const std::uint8_t* input, std::size_t size,
                                       std::uint8_t* output, std::size_t room) override {
        uLongf length = uLongf(room);
        if (compress2(output, &length, input, uLong(size), 6) != Z_OK) {
            return std::nullopt;
        }
        return std::size_t(length);
    }
};

}  // namespace

std::shared_ptr<ICodec> ZlibCodec() {
    static const auto codec = std::make_shared<ZlibCodecImpl>();
    return codec;
}

}  // namespace dravik
