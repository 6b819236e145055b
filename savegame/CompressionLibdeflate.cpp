// The libdeflate backend. Its decompressor reads every stream zlib reads;
// it is laxer than zlib only with streams no compressor writes (length
// symbols 286 and 287, distance symbols 30 and 31, a code of one codeword
// used with the unassigned bit), which it reads where zlib refuses them.
#include "savegame/Compression.h"

#include <libdeflate.h>
#include <memory>

namespace dravik {
namespace {

constexpr int kLevel = 6;

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One decompressor and one compressor per thread, made on first use and
// kept: the compressor's match-finder tables are large, and making them
// for every save would cost more than compressing a small world.
libdeflate_decompressor* ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor;
    if (!decompressor) {
        decompressor.reset(libdeflate_alloc_decompressor());
    }
    return decompressor.get();
}

libdeflate_compressor* ThreadCompressor() {
    thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
    if (!compressor) {
        compressor.reset(libdeflate_alloc_compressor(kLevel));
    }
    return compressor.get();
}

class LibdeflateCodecImpl final : public ICodec {
public:
    std::string_view Name() const override { return "libdeflate"; }

    Inflation Inflate(const std::uint8_t* input, std::size_t size, std::uint8_t* output,
                      std::size_t room) override {
        libdeflate_decompressor* decompressor = ThreadDecompressor();
        if (!decompressor) {
            return {};
        }
        std::size_t consumed = 0;
        std::size_t produced = 0;
        switch (libdeflate_zlib_decompress_ex(decompressor, input, size, output, room, &consumed,
                                              &produced)) {
            case LIBDEFLATE_SUCCESS:
                return {Inflation::Outcome::Done, produced};
            case LIBDEFLATE_INSUFFICIENT_SPACE:
                return {Inflation::Outcome::OutOfRoom};
            default:
                return {};
        }
    }

    std::size_t DeflateBound(std::size_t size) override {
        return libdeflate_zlib_compress_bound(nullptr, size);
    }

    std::optional<std::size_t> Deflate(const std::uint8_t* input, std::size_t size,
                                       std::uint8_t* output, std::size_t room) override {
        libdeflate_compressor* compressor = ThreadCompressor();
        if (!compressor) {
            return std::nullopt;
        }
        const std::size_t length = libdeflate_zlib_compress(compressor, input, size, output, room);
        if (length == 0) {
            return std::nullopt;
        }
        return length;
    }
};

}  // namespace

std::shared_ptr<ICodec> LibdeflateCodec() {
    static const auto codec = std::make_shared<LibdeflateCodecImpl>();
    return codec;
}

}  // namespace dravik
