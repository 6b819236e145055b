#pragma once

#include "character/CharacterTables.h"
#include "character/Formulas.h"
#include "savegame/ByteOrder.h"

#include <cstdint>

// The rule behind every statistic and skill: the value shown is base + bonus
// + a part computed from the primary statistics, and a written value is
// stored by choosing the bonus entry so that the sum comes out at it. Used
// only by the accessors in this folder.
namespace dravik::record {

// What a row shows: base + bonus + part, wrapping.
inline std::int32_t Shown(const std::uint8_t* base, const std::uint8_t* bonus, int offset,
                          std::int32_t part) {
    return WrapAdd(WrapAdd(ReadLE32(base + offset), ReadLE32(bonus + offset)), part);
}

// The bonus entry that makes a row show `value`: value - base - part.
inline std::int32_t BonusFor(const std::uint8_t* base, int offset, std::int32_t part,
                             std::int32_t value) {
    return WrapSub(WrapSub(value, ReadLE32(base + offset)), part);
}

// The first seven rows of kStatistics are the primaries, plain base + bonus.
constexpr bool PrimariesLeadTheTable() {
    for (int i = 0; i < kPrimaryCount; ++i) {
        if (kStatistics[i].offset != 4 * i || kStatistics[i].formula != Formula::None) {
            return false;
        }
    }
    return true;
}
static_assert(PrimariesLeadTheTable());

// ST, PE, EN, CH, IN, AG, LK as their getters show them.
inline Primaries ShownPrimaries(const std::uint8_t* base, const std::uint8_t* bonus) {
    Primaries shown{};
    for (int i = 0; i < kPrimaryCount; ++i) {
        shown[i] = Shown(base, bonus, kStatistics[i].offset, 0);
    }
    return shown;
}

}  // namespace dravik::record
