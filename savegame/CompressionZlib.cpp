// The zlib backend: uncompress, which works on one buffer in one call, and
// a deflate stream kept per thread. Lengths are 32 bits on Windows; the
// world data never exceeds 2 GiB.
#include "savegame/Compression.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace dravik {
namespace {

constexpr std::size_t kMostPerCall = std::numeric_limits<uInt>::max();

// One deflate stream per thread, reset for each world: what compress2
// does at level 6, without allocating and clearing its tables every time.
struct Deflater {
    z_stream stream{};
    bool ready = deflateInit(&stream, 6) == Z_OK;
    ~Deflater() {
        if (ready) {
            deflateEnd(&stream);
        }
    }
};

z_stream* ThreadDeflater() {
    thread_local Deflater deflater;
    return deflater.ready ? &deflater.stream : nullptr;
}

class ZlibCodecImpl final : public ICodec {
public:
    std::string_view Name() const override { return "zlib"; }

    Inflation Inflate(const std::uint8_t* input, std::size_t size, std::uint8_t* output,
                      std::size_t room) override {
        // uncompress takes no room as "any size, keep nothing": one byte of
        // room shows whether the stream needs any.
        std::uint8_t spare = 0;
        uLongf produced = room == 0 ? 1 : uLongf(room);
        // Z_BUF_ERROR means the output filled up before the stream ended,
        // whatever follows; a stream cut short with room left is Z_DATA_ERROR.
        switch (uncompress(room == 0 ? &spare : output, &produced, input, uLong(size))) {
            case Z_OK:
                if (room == 0 && produced != 0) {
                    return {Inflation::Outcome::OutOfRoom};
                }
                return {Inflation::Outcome::Done, std::size_t(produced)};
            case Z_BUF_ERROR:
                return {Inflation::Outcome::OutOfRoom};
            default:
                return {};
        }
    }

    std::size_t DeflateBound(std::size_t size) override { return compressBound(uLong(size)); }

    std::optional<std::size_t> Deflate(const std::uint8_t* input, std::size_t size,
                                       std::uint8_t* output, std::size_t room) override {
        z_stream* stream = ThreadDeflater();
        if (!stream || size > kMostPerCall || deflateReset(stream) != Z_OK) {
            return std::nullopt;
        }
        stream->next_in = const_cast<Bytef*>(input);
        stream->avail_in = uInt(size);
        stream->next_out = output;
        stream->avail_out = uInt(std::min(room, kMostPerCall));
        if (deflate(stream, Z_FINISH) != Z_STREAM_END) {
            return std::nullopt;
        }
        return std::size_t(stream->total_out);
    }
};

}  // namespace

std::shared_ptr<ICodec> ZlibCodec() {
    static const auto codec = std::make_shared<ZlibCodecImpl>();
    return codec;
}

}  // namespace dravik
