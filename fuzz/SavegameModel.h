#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A second, deliberately plain reading of a savegame: byte-by-byte tag
// scans and a streaming inflate, written apart from the document so that
// the fuzzer and the hardening tests can compare the two. It decides what
// Load must do with a file and where the player's record lies.
namespace dravik::hardening {

using Bytes = std::vector<std::uint8_t>;

// What Load must make of a file.
enum class Verdict {
    Accepted,
    NotFound,        // no <world> candidate holds the record
    NegativeLength,  // a candidate announces D < 0
    BonusOutside,    // a located part runs outside the world data
    BaseOutside,
    HitPointsOutside,
    KillTableOutside,
    NoSaveh,           // no <saveh> before the world block
    SavehTooClose,     // <saveh> less than 4 bytes from the start
    SectionEndsEarly,  // S ends the stream before W + 19
    SectionPastEnd,    // S runs the stream past the end of the file
};

// Offsets into the world data; the kill table may lie before its start.
struct Places {
    std::int64_t customName = 0;
    std::int64_t name = 0;
    std::int64_t bonus = 0;
    std::int64_t base = 0;
    std::int64_t hitPoints = 0;
    std::int64_t killTable = 0;
    bool operator==(const Places&) const = default;
};

struct Inspection {
    Verdict verdict = Verdict::NotFound;
    std::size_t w = 0;   // the <world> tag in use (or the one refused)
    std::int32_t d = 0;  // D at W + 11
    std::size_t h = 0;   // the <saveh> tag
    std::int32_t s = 0;  // S at H - 4
    std::int64_t c = 0;  // S + H - W - 19
    Bytes world;         // the world data of the candidate taken
    Places places;
};

Inspection Inspect(const Bytes& file);

// The player's record in `world` by the rules of the document, or nothing.
std::optional<Places> LocateNaive(const Bytes& world);

// Inflates the zlib stream at `input`, allowing at most `most` bytes of
// output. Nothing when the stream is damaged, needs more room or does not
// end; `consumed` gets the stream's length.
std::optional<Bytes> InflateAtMost(const std::uint8_t* input, std::size_t size, std::size_t most,
                                   std::size_t* consumed = nullptr);

// The message Load gives for `verdict`, with `path` where the message
// names the file; empty for Accepted.
std::string ExpectedMessage(const Inspection& inspection, const std::string& path);

}  // namespace dravik::hardening
