#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The landmarks of a savegame: the tags of the container and of the
// player's record, the sizes around them, and how the record is found in
// the decompressed world data. docs/savegame-format.md draws them and
// defines the letters W, H, S, C and D used here and in CharacterSave.cpp.
namespace dravik {

inline constexpr std::string_view kWorldTag = "<world>";
inline constexpr std::string_view kSavehTag = "<saveh>";
inline constexpr std::string_view kCustomNameTag = "customName";
inline constexpr std::string_view kItemTypeTag = "Item Type";
inline constexpr std::string_view kAttribsTag = "<attribs>";
inline constexpr std::string_view kHitPointsTag = "hitPoints";
inline constexpr std::string_view kCombatMessageTag = "<combatMessage>";

// From W: "<world>", 4 other bytes, D (the world data's length), D again;
// the stream follows.
inline constexpr std::size_t kWorldLengthField = 11;
inline constexpr std::size_t kWorldLengthCopy = 15;
inline constexpr std::size_t kWorldHeader = 19;
inline constexpr std::size_t kSectionSizeField = 4;  // S sits right before <saveh>
inline constexpr std::size_t kNameSpare = 15;        // room for a longer name

// The longest name Dravik stores, in characters of one byte each. A
// savegame may take a longer one (kNameSpare), but the editor and dravik-cli
// stop here.
inline constexpr std::size_t kMaxNameLength = 15;

// Offsets from the customName tag, the "<attribs>" tag and "hitPoints".
inline constexpr std::size_t kNameLengthPlusFour = 14;
inline constexpr std::size_t kNameLength = 18;
inline constexpr std::size_t kName = 22;
inline constexpr std::size_t kItemTypeAfterName = 26;  // + name length
inline constexpr std::size_t kBlockAfterAttribs = 12;
inline constexpr std::size_t kValueAfterHitPoints = 17;
inline constexpr std::size_t kHitPointsSize = 4;

// The sizes of the record's blocks that locating it checks.
inline constexpr int kAttribBlockSize = 708;  // the base and the bonus block
inline constexpr int kKillSlotCount = 44;     // four bytes each

// The places of the player's record, as offsets into the world data.
struct RecordPlaces {
    std::size_t name = 0;
    std::size_t bonusBlock = 0;
    std::size_t baseBlock = 0;
    std::size_t hitPoints = 0;
    std::size_t killTable = 0;
};

// The player's record in `world`, or nothing when it holds none. The first
// customName whose name is followed by "Item Type" is the only one tried.
std::optional<RecordPlaces> LocateRecord(const std::uint8_t* world, std::size_t size);

// Which part of a located record lies (partly) outside the world data, as
// words for a message, or empty when every part lies inside.
std::string_view MisplacedPart(std::size_t size, const RecordPlaces& places);

// The most bytes a zlib stream of `input` bytes can inflate to: deflate
// expands by at most about 1032:1, plus a little for block headers.
std::size_t MostInflated(std::size_t input);

}  // namespace dravik
