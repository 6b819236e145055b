/*
 * Finds the player's record in the decompressed world data by following its tags forward, each
 * search starting from the last hit, and turns the hits into offsets. LocateRecord does not check
 * that the blocks behind the tags fit, so its result must pass MisplacedPart before those offsets
 * are used. MostInflated stands apart and bounds a stream's output from its length alone.
 */
#include "savegame/Container.h"

#include "savegame/ByteOrder.h"
#include "savegame/TagSearch.h"

#include <cstring>

namespace dravik {
namespace {

constexpr std::size_t kKillTableSize = 4 * std::size_t(kKillSlotCount);

// Subtracting only once at <= size holds avoids wrapping: at 10, length 4, size 12 leaves 2 bytes
// and fails.
bool Fits(std::size_t at, std::size_t length, std::size_t size) {
    return at <= size && size - at >= length;
}

}  // namespace

std::optional<RecordPlaces> LocateRecord(const std::uint8_t* world, std::size_t size) {
    std::ptrdiff_t n = kNotFound;
    for (std::size_t from = 0;; from = std::size_t(n) + 1) {
        n = FindForward(world, size, from, kCustomNameTag);
        if (n == kNotFound) {
            return std::nullopt;
        }
        const auto at = std::size_t(n);
        if (!Fits(at + kNameLength, 4, size)) {
            continue;
        }
        // A negative length names no name; such a record is never taken.
        const std::int32_t length = ReadLE32(world + at + kNameLength);
        if (length < 0) {
            continue;
        }
        // The cast relies on negative lengths being skipped above; a 5-byte name puts the tag at +
        // 31.
        const std::size_t itemType = at + kItemTypeAfterName + std::size_t(length);
        if (Fits(itemType, kItemTypeTag.size(), size) &&
            std::memcmp(world + itemType, kItemTypeTag.data(), kItemTypeTag.size()) == 0) {
            break;
        }
    }
    const std::ptrdiff_t a1 = FindForward(world, size, std::size_t(n), kAttribsTag);
    if (a1 == kNotFound) {
        return std::nullopt;
    }
    // Starting one byte on keeps this search from finding the first block's tag again.
    const std::ptrdiff_t a2 = FindForward(world, size, std::size_t(a1) + 1, kAttribsTag);
    if (a2 == kNotFound) {
        return std::nullopt;
    }
    const std::ptrdiff_t p = FindForward(world, size, std::size_t(a2) + 1, kHitPointsTag);
    if (p == kNotFound) {
        return std::nullopt;
    }
    const std::ptrdiff_t k = FindForward(world, size, std::size_t(p) + 1, kCombatMessageTag);
    if (k == kNotFound) {
        return std::nullopt;
    }
    RecordPlaces places;
    places.name = std::size_t(n) + kName;
    places.bonusBlock = std::size_t(a1) + kBlockAfterAttribs;
    places.baseBlock = std::size_t(a2) + kBlockAfterAttribs;
    places.hitPoints = std::size_t(p) + kValueAfterHitPoints;
    // May wrap below zero; MisplacedPart catches that.
    places.killTable = std::size_t(k) - kKillTableSize;
    return places;
}

// The name needs no check: LocateRecord accepts it only with a whole item type tag behind it.
std::string_view MisplacedPart(std::size_t size, const RecordPlaces& places) {
    if (!Fits(places.bonusBlock, std::size_t(kAttribBlockSize), size)) {
        return "the bonus attribute block";
    }
    if (!Fits(places.baseBlock, std::size_t(kAttribBlockSize), size)) {
        return "the base attribute block";
    }
    if (!Fits(places.hitPoints, kHitPointsSize, size)) {
        return "the hit points";
    }
    // A combat message tag at 100 gives 100 - 176, which wraps to a huge offset and fails here.
    if (!Fits(places.killTable, kKillTableSize, size)) {
        return "the kill table";
    }
    return {};
}

std::size_t MostInflated(std::size_t input) {
    constexpr std::size_t kRatio = 1032;
    constexpr std::size_t kSlack = 64 * 1024;
    // Tested by division, since the product itself could overflow; 100 bytes give 103200 + 65536 =
    // 168736.
    if (input > (SIZE_MAX - kSlack) / kRatio) {
        return SIZE_MAX;
    }
    return input * kRatio + kSlack;
}

}  // namespace dravik
