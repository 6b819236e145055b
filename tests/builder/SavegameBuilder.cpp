/*
 * Builds savegame files in memory for tests, and reads the world data back out of a finished file.
 * A RecordSpec is laid out as world data, compressed with zlib into a WorldBlock's stream, then
 * framed by tags and length fields as the builder's calls append to one growing buffer. The order
 * of those calls is therefore the order of the bytes in the file. Fillers are seeded, so equal
 * specs give equal world data, and the offsets noted while writing let a test find a field without
 * searching.
 */
#include "tests/builder/SavegameBuilder.h"

#include "savegame/ByteOrder.h"
#include "tests/builder/TempDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace dravik::test {
namespace {

// The first of four bytes at `offset` of a buffer of `size` bytes.
std::size_t FourBytesAt(std::size_t size, std::size_t offset) {
    // The first comparison keeps the unsigned subtraction from wrapping. A negative int offset
    // arrives here converted to a huge std::size_t and is refused as well. With size 10, offset 6
    // passes and 7 throws.
    if (offset > size || size - offset < 4) {
        throw std::out_of_range("four bytes at " + std::to_string(offset) + " of " +
                                std::to_string(size));
    }
    return offset;
}

// A literal passed here becomes a std::string first, so it ends at its first zero byte and no
// terminator is written.
void PutText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

void PutBytes(Bytes& out, const Bytes& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

AttribBlock& AttribBlock::Int(int offset, std::int32_t value) {
    WriteLE32(bytes.data() + FourBytesAt(bytes.size(), std::size_t(offset)), value);
    return *this;
}

// Unlike the four-byte setter this relies on at() for the range check; both throw
// std::out_of_range and return the block, so that calls can be chained.
AttribBlock& AttribBlock::Byte(int offset, std::uint8_t value) {
    bytes.at(offset) = value;
    return *this;
}

std::int32_t AttribBlock::Int(int offset) const {
    return ReadLE32(bytes.data() + FourBytesAt(bytes.size(), std::size_t(offset)));
}

Bytes Filler(std::size_t size, std::uint32_t seed) {
    // 16 symbols, none of them '<', 'c' or 'h', the first bytes of every tag
    // the editor searches for, so noise can never look like a landmark.
    static constexpr char kAlphabet[] = "0123456789 .=:AB";
    Bytes out(size);
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (auto& byte : out) {
        // A linear congruential step, wrapping modulo 2^32. The symbol is picked from bits 24 to
        // 27, since the low bits of such a generator repeat after short cycles.
        state = state * 1664525u + 1013904223u;
        byte = std::uint8_t(kAlphabet[(state >> 24) & 15]);
    }
    return out;
}

RecordSpec SampleCharacter(const std::string& name) {
    RecordSpec r;
    r.name = name;
    // Primary statistics: base 5 each, a few bonuses.
    const std::int32_t primaries[7] = {6, 7, 5, 4, 8, 7, 5};
    for (int i = 0; i < 7; ++i) {
        r.base.Int(4 * i, primaries[i]);
    }
    r.bonus.Int(0, 1);                 // Strength +1
    r.base.Int(28, 12500).Int(32, 4);  // experience, skill points
    r.base.Int(56, 25);                // age
    r.base.Int(72, 12).Int(76, 0).Int(80, 1);
    r.base.Int(104, 2).Int(128, 15);  // normal threshold / resistance
    r.base.Int(108, 1).Int(132, 5);   // energy
    r.bonus.Int(136, 10);             // fire resistance bonus
    r.base.Int(164, 0);
    // Eighteen four-byte values at 176, 180 up to 244, worth 0, 3 up to 51, so a value read from
    // the wrong slot shows.
    for (int s = 0; s < 18; ++s) {
        r.base.Int(176 + 4 * s, 3 * s);
    }
    r.bonus.Byte(248 + 0, 1).Byte(248 + 9, 1).Byte(248 + 14, 1);            // tags
    r.bonus.Byte(266 + 1, 1).Byte(266 + 15, 1);                             // Bruiser, Gifted
    r.bonus.Int(304 + 4 * 0, 1).Int(304 + 4 * 10, 2).Int(304 + 4 * 40, 1);  // perks
    r.hitPoints = 41;
    for (int k = 0; k < kKillSlots; ++k) {
        r.kills[k] = (k * 7) % 23;
    }
    // Set after the loop, which gives slots only 0 to 22, so this value stands out from the rest
    // of the table.
    r.kills[41] = 0x5A5A5A5A;
    return r;
}

// Each offset in the layout is the size of the buffer just before its part is written, so the
// parts must be noted and appended in step. A part the spec leaves out keeps its default offset.
// Every filler gets its own seed, r.seed to r.seed + 5, so leaving one part out does not change
// the noise in the others.
Bytes BuildWorldData(const RecordSpec& r, RecordLayout* layout) {
    RecordLayout at;
    Bytes w = Filler(r.fillerBefore, r.seed);
    at.customName = w.size();
    PutText(w, "customName");
    AppendLE32(w, 0x11223344);  // other data
    // Two lengths precede the name, the first counting the second's own four bytes: "Ann" gives 7,
    // then 3.
    AppendLE32(w, std::int32_t(r.name.size()) + 4);
    AppendLE32(w, std::int32_t(r.name.size()));
    at.name = w.size();
    PutText(w, r.name);
    AppendLE32(w, 0x55667788);  // other data
    // Both texts are nine bytes long, so the near miss spoils the landmark without moving anything
    // after it.
    PutText(w, r.itemType ? "Item Type" : "Item Typo");
    PutBytes(w, Filler(r.fillerBetween, r.seed + 1));
    // The tag, three other bytes, the block, noise; where the block starts.
    const auto putBlock = [&](const AttribBlock& block, std::uint32_t seed) {
        PutText(w, "<attribs>");
        PutText(w, "\x01\x02\x03");
        const std::size_t start = w.size();
        w.insert(w.end(), block.bytes.begin(), block.bytes.end());
        PutBytes(w, Filler(r.fillerBetween, seed));
        return start;
    };
    if (r.bonusBlock) {
        at.bonusBlock = putBlock(r.bonus, r.seed + 2);
    }
    if (r.baseBlock) {
        at.baseBlock = putBlock(r.base, r.seed + 3);
    }
    if (r.hitPointsTag) {
        PutText(w, "hitPoints");
        PutText(w, "\x09\x08\x07\x06\x05\x04\x03\x02");
        at.hitPoints = w.size();
        AppendLE32(w, r.hitPoints);
        PutBytes(w, Filler(r.fillerBetween, r.seed + 4));
    }
    at.killTable = w.size();
    for (std::int32_t k : r.kills) {
        AppendLE32(w, k);
    }
    // The tag follows the last kill slot with no filler between, so the table's end can be found
    // from it.
    if (r.combatMessage) {
        PutText(w, "<combatMessage>");
    }
    PutBytes(w, Filler(r.fillerAfter, r.seed + 5));
    if (layout) {
        *layout = at;
    }
    return w;
}

Bytes Compress(const Bytes& data, int level) {
    // compressBound gives the worst case, so one call is enough; compress2 then sets size to the
    // bytes used, and the buffer is cut to that.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), level) != Z_OK) {
        throw std::runtime_error("compress2 failed");
    }
    out.resize(size);
    return out;
}

// Throws if the data needs more room than expected, while shorter data just gives a shorter
// result. Bytes after the end of the zlib stream are ignored, which WorldOf relies on.
Bytes Uncompress(const Bytes& stream, std::size_t expected) {
    // At least one byte, so that zlib gets a real buffer even when nothing is expected.
    Bytes out(expected ? expected : 1);
    uLongf size = uLongf(out.size());
    uLong consumed = uLong(stream.size());
    if (uncompress2(out.data(), &size, stream.data(), &consumed) != Z_OK) {
        throw std::runtime_error("uncompress failed");
    }
    out.resize(size);
    return out;
}

Bytes SavegameBuilder::StreamOf(const WorldBlock& world) const {
    Bytes stream = world.stream ? *world.stream : Compress(world.data, world.level);
    switch (world.damage) {
        case StreamDamage::None:
            break;
        case StreamDamage::FlippedBytes:
            // Spares the two-byte zlib header and the four-byte checksum at the end, so the damage
            // lies in the deflate data alone.
            for (std::size_t i = 2; i < stream.size() - 4; i += 3) {
                stream[i] ^= 0xA5;
            }
            break;
        case StreamDamage::BadChecksum:
            // The last byte belongs to the Adler-32 checksum: the data still inflates in full, and
            // only the final check fails.
            stream.back() ^= 0xFF;
            break;
        case StreamDamage::Truncated:
            stream.resize(stream.size() / 2);
            break;
    }
    return stream;
}

void SavegameBuilder::AppendWorld(const WorldBlock& world) {
    const Bytes stream = StreamOf(world);
    // The second length falls back to the first, so overriding declaredLength alone changes both
    // fields and they still agree.
    const std::int32_t d = world.declaredLength.value_or(std::int32_t(world.data.size()));
    m_lastWorld = m_bytes.size();
    PutText(m_bytes, "<world>");
    m_bytes.insert(m_bytes.end(), world.other.begin(), world.other.end());
    AppendLE32(m_bytes, d);
    AppendLE32(m_bytes, world.secondLength.value_or(d));
    PutBytes(m_bytes, stream);
    m_lastStreamLength = stream.size();
}

SavegameBuilder& SavegameBuilder::Raw(const Bytes& bytes) {
    PutBytes(m_bytes, bytes);
    return *this;
}

SavegameBuilder& SavegameBuilder::Raw(const std::string& text) {
    PutText(m_bytes, text);
    return *this;
}

SavegameBuilder& SavegameBuilder::Noise(std::size_t size, std::uint32_t seed) {
    return Raw(Filler(size, seed));
}

SavegameBuilder& SavegameBuilder::Section(const WorldBlock& world, const Bytes& between,
                                          std::optional<std::int32_t> sectionSize) {
    // The section's size is known only once the stream is written, so a zero holds its place and
    // is patched below. An offset is kept, not a pointer, because the buffer may move as it grows.
    const std::size_t sizeField = m_bytes.size();
    AppendLE32(m_bytes, 0);
    m_lastSaveh = m_bytes.size();
    PutText(m_bytes, "<saveh>");
    PutBytes(m_bytes, between);
    AppendWorld(world);
    // S = W + 19 + C - H: from the <saveh> tag to the stream's last byte.
    const auto exact = std::int32_t(m_lastWorld + 19 + m_lastStreamLength - m_lastSaveh);
    PutLE32At(m_bytes, sizeField, sectionSize.value_or(exact));
    return *this;
}

// Appends the block alone, with no size field or <saveh> tag before it.
SavegameBuilder& SavegameBuilder::World(const WorldBlock& world) {
    AppendWorld(world);
    return *this;
}

Bytes BuildSavegame(const RecordSpec& record) {
    WorldBlock world;
    world.data = BuildWorldData(record);
    return SavegameBuilder().Raw("FTSAVE").Noise(200, 11).Section(world).Noise(300, 12).Build();
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one check covers both opening
    // and writing.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

Bytes WorldOf(const Bytes& file) {
    static const std::string tag = "<world>";
    // Takes the last tag in the file, so earlier <world> blocks are passed over.
    const auto at = std::find_end(file.begin(), file.end(), tag.begin(), tag.end());
    if (at == file.end()) {
        throw std::runtime_error("no <world> block");
    }
    const auto w = std::size_t(at - file.begin());
    // The tag's 7 bytes, 4 others and two 4-byte lengths make 19; the first length is at 7 + 4 =
    // 11.
    const Bytes stream(file.begin() + std::ptrdiff_t(w + 19), file.end());
    return Uncompress(stream, std::size_t(LE32At(file, w + 11)));
}

std::int32_t LE32At(const Bytes& bytes, std::size_t offset) {
    return ReadLE32(bytes.data() + FourBytesAt(bytes.size(), offset));
}

void PutLE32At(Bytes& bytes, std::size_t offset, std::int32_t value) {
    WriteLE32(bytes.data() + FourBytesAt(bytes.size(), offset), value);
}

void AppendLE32(Bytes& bytes, std::int32_t value) {
    // Grows the buffer before taking its address, since resizing may move the bytes.
    bytes.resize(bytes.size() + 4);
    WriteLE32(bytes.data() + bytes.size() - 4, value);
}

}  // namespace dravik::test
