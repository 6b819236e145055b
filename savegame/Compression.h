#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// Whole-buffer DEFLATE for the world stream: a zlib stream (RFC 1950,
// Adler-32) inflated into a buffer of known room, and the world data
// deflated at level 6 into one. The backend is chosen when Dravik is
// configured (libdeflate where it is found, else zlib); both read the same
// streams, but the streams they write differ byte for byte. The document
// takes a codec so tests can run both backends and make compression fail.
namespace dravik {

// What inflating a stream came to: its length, or why it stopped.
struct Inflation {
    enum class Outcome { Done, OutOfRoom, Damaged };
    Outcome outcome = Outcome::Damaged;
    std::size_t length = 0;  // bytes produced, when done

    bool Done() const { return outcome == Outcome::Done; }
};

class ICodec {
public:
    virtual ~ICodec() = default;

    virtual std::string_view Name() const = 0;
    // Inflates the zlib stream that starts at `input` into `output`, which
    // has room for `room` bytes. Bytes after the stream's end are ignored.
    // OutOfRoom when the stream needs more room (it may be damaged further
    // on); Damaged when it is damaged or cut short or its checksum is wrong.
    virtual Inflation Inflate(const std::uint8_t* input, std::size_t size, std::uint8_t* output,
                              std::size_t room) = 0;
    // The most bytes Deflate writes for `size` bytes of data.
    virtual std::size_t DeflateBound(std::size_t size) = 0;
    // Deflates `size` bytes into a zlib stream at level 6 and returns its
    // length; nothing when memory or `room` runs out.
    virtual std::optional<std::size_t> Deflate(const std::uint8_t* input, std::size_t size,
                                               std::uint8_t* output, std::size_t room) = 0;
};

// The backend Dravik was configured with.
std::shared_ptr<ICodec> NativeCodec();
// zlib, always built: the fallback and the reference.
std::shared_ptr<ICodec> ZlibCodec();
// libdeflate where Dravik was built with it; nullptr otherwise.
std::shared_ptr<ICodec> LibdeflateCodec();

}  // namespace dravik
