#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Makes synthetic savegames for tests, benchmarks, fuzz seeds and the
// examples. Nothing here comes from a real game's files: the builder lays
// out only the landmarks the editor relies on and fills the rest with
// deterministic noise.
namespace dravik::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kBlockSize = 708;
inline constexpr int kKillSlots = 44;

// One attribute block (the bytes the editor uses).
struct AttribBlock {
    std::array<std::uint8_t, kBlockSize> bytes{};
    AttribBlock& Int(int offset, std::int32_t value);
    AttribBlock& Byte(int offset, std::uint8_t value);
    std::int32_t Int(int offset) const;
};

// The player's record inside the world data.
struct RecordSpec {
    std::string name = "Ann";
    AttribBlock bonus;
    AttribBlock base;
    std::int32_t hitPoints = 30;
    std::array<std::int32_t, kKillSlots> kills{};
    // Landmarks a damaged record leaves out.
    bool itemType = true;
    bool bonusBlock = true;
    bool baseBlock = true;
    bool hitPointsTag = true;
    bool combatMessage = true;
    // Noise before the record, between its parts and after it.
    std::size_t fillerBefore = 64;
    std::size_t fillerBetween = 32;
    std::size_t fillerAfter = 64;
    std::uint32_t seed = 1;
};

// Where the builder put each landmark, as offsets into the world data.
struct RecordLayout {
    std::size_t customName = 0;  // N
    std::size_t name = 0;        // N + 22
    std::size_t bonusBlock = 0;  // first <attribs> + 12
    std::size_t baseBlock = 0;   // second <attribs> + 12
    std::size_t hitPoints = 0;   // hitPoints + 17
    std::size_t killTable = 0;   // <combatMessage> - 176
};

// A character with plausible numbers in both blocks, perks, tags and traits.
RecordSpec SampleCharacter(const std::string& name = "Ann");

Bytes BuildWorldData(const RecordSpec& record, RecordLayout* layout = nullptr);

// Deterministic noise that never contains a tag the editor searches for.
Bytes Filler(std::size_t size, std::uint32_t seed);

enum class StreamDamage {
    None,
    FlippedBytes,  // deflate data corrupted in the middle
    BadChecksum,   // Adler-32 wrong
    Truncated,     // stream cut short (the section size still covers it)
};

struct WorldBlock {
    Bytes data;                                                 // decompressed world data
    std::optional<std::int32_t> declaredLength;                 // D at W + 11; default data.size()
    std::optional<std::int32_t> secondLength;                   // D at W + 15; default as W + 11
    std::array<std::uint8_t, 4> other{0x01, 0x00, 0x00, 0x00};  // bytes at W + 7
    StreamDamage damage = StreamDamage::None;
    std::optional<Bytes> stream;  // exact stream bytes instead of compress(data)
    int level = 6;                // compression level of the stream
};

// Appends the parts of a savegame in order.
class SavegameBuilder {
public:
    SavegameBuilder& Raw(const Bytes& bytes);
    SavegameBuilder& Raw(const std::string& text);
    SavegameBuilder& Noise(std::size_t size, std::uint32_t seed = 7);
    // S, "<saveh>", `between`, then the world block; S is exact unless
    // `sectionSize` overrides it.
    SavegameBuilder& Section(const WorldBlock& world, const Bytes& between = Filler(40, 3),
                             std::optional<std::int32_t> sectionSize = std::nullopt);
    // A world block with no <saveh> of its own.
    SavegameBuilder& World(const WorldBlock& world);

    Bytes Build() const { return m_bytes; }

    // Offsets of the last Section's / World's landmarks in the file.
    std::size_t LastSavehOffset() const { return m_lastSaveh; }
    std::size_t LastWorldOffset() const { return m_lastWorld; }
    std::size_t LastStreamLength() const { return m_lastStreamLength; }

private:
    Bytes StreamOf(const WorldBlock& world) const;
    void AppendWorld(const WorldBlock& world);

    Bytes m_bytes;
    std::size_t m_lastSaveh = 0;
    std::size_t m_lastWorld = 0;
    std::size_t m_lastStreamLength = 0;
};

// A complete, sound savegame holding `record`: noise, one section, noise.
Bytes BuildSavegame(const RecordSpec& record);

Bytes Compress(const Bytes& data, int level = 6);
Bytes Uncompress(const Bytes& stream, std::size_t expected);

// Whole-file helpers for tests.
Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);

// The world data of a savegame's last <world> block, inflated; throws when
// there is none or its stream does not inflate.
Bytes WorldOf(const Bytes& file);

// Little-endian 32-bit numbers in a byte buffer, for every test, benchmark
// and fuzz check. An offset whose four bytes do not all lie inside throws
// std::out_of_range.
std::int32_t LE32At(const Bytes& bytes, std::size_t offset);
void PutLE32At(Bytes& bytes, std::size_t offset, std::int32_t value);
void AppendLE32(Bytes& bytes, std::int32_t value);

}  // namespace dravik::test
