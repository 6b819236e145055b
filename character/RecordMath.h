#pragma once

#include "character/CharacterTables.h"
#include "character/Formulas.h"
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"

#include <cstdint>

// The rule behind every statistic and skill: the value shown is base + bonus
// + a part computed from the primary statistics, and a written value is
// stored by choosing the bonus entry so that the sum comes out at it. Used
// only by the accessors in this folder.
namespace dravik::record {

// What a row shows: base + bonus + part, wrapping.
inline std::int32_t Shown(const CCharacterSave& document, int offset, std::int32_t part) {
    return WrapAdd(WrapAdd(document.Read32(RecordPart::BaseBlock, offset),
                           document.Read32(RecordPart::BonusBlock, offset)),
                   part);
}

// The bonus entry that makes a row show `value`: value - base - part.
inline std::int32_t BonusFor(const CCharacterSave& document, int offset, std::int32_t part,
                             std::int32_t value) {
    return WrapSub(WrapSub(value, document.Read32(RecordPart::BaseBlock, offset)), part);
}

// Stores the bonus entry that makes the row at `offset` show `value`.
inline void StoreShown(CCharacterSave& document, int offset, std::int32_t part,
                       std::int32_t value) {
    document.Write32(RecordPart::BonusBlock, offset, BonusFor(document, offset, part, value));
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
inline Primaries ShownPrimaries(const CCharacterSave& document) {
    Primaries shown{};
    for (int i = 0; i < kPrimaryCount; ++i) {
        shown[i] = Shown(document, kStatistics[i].offset, 0);
    }
    return shown;
}

}  // namespace dravik::record
