// Trait flags and perk ranks: bonus block only, no base part, no formula.
// Perks are walked by ordinal among those with a non-zero rank.
#include "character/CharacterTables.h"
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"

#include <iterator>

using namespace dravik;

namespace {

bool IsTrait(int trait) {
    return trait >= 0 && trait < kTraitCount;
}

bool IsPerk(int perk) {
    return perk >= 0 && perk < kPerkCount;
}

int PerkOffset(int perk) {
    return kPerkOffset + 4 * perk;
}

}  // namespace

int CCharacterSave::HasTrait(int trait) {
    if (!IsTrait(trait)) {
        return 0;
    }
    return m_pBonusBlock[kTraitOffset + trait] != 0 ? 1 : 0;
}

void CCharacterSave::SetTrait(int trait, int on) {
    if (!IsTrait(trait)) {
        return;
    }
    StoreByte(m_pBonusBlock + kTraitOffset + trait, on != 0 ? 1 : 0);
}

// n = 0 answers -1 at once; a negative n, or one beyond the present perks,
// after the whole scan. The scan never reads past the last perk.
int CCharacterSave::FindNthPerk(int n) {
    int count = 0;
    for (int perk = 0;; ++perk) {
        if (count == n) {
            return perk - 1;
        }
        if (perk == kPerkCount) {
            return -1;
        }
        if (ReadLE32(m_pBonusBlock + PerkOffset(perk)) != 0) {
            ++count;
        }
    }
}

// A perk stored with rank -1 reads the same as a missing one.
std::int32_t CCharacterSave::GetNthPerkRank(int n) {
    const int perk = FindNthPerk(n);
    if (perk == -1) {
        return -1;
    }
    return ReadLE32(m_pBonusBlock + PerkOffset(perk));
}

void CCharacterSave::AddPerkRank(int perk) {
    if (!IsPerk(perk)) {
        return;
    }
    std::uint8_t* const rank = m_pBonusBlock + PerkOffset(perk);
    Store32(rank, WrapAdd(ReadLE32(rank), 1));
}

void CCharacterSave::SetPerkRank(int perk, std::int32_t rank) {
    if (!IsPerk(perk)) {
        return;
    }
    Store32(m_pBonusBlock + PerkOffset(perk), rank);
}

// A negative rank goes further down and the perk stays present.
void CCharacterSave::RemovePerkRank(int n) {
    const int perk = FindNthPerk(n);
    if (perk == -1) {
        return;
    }
    std::uint8_t* const rank = m_pBonusBlock + PerkOffset(perk);
    Store32(rank, WrapSub(ReadLE32(rank), 1));
}

void CCharacterSave::ListPerkNames(std::list<std::string>& names) {
    for (const std::string_view name : kPerkNames) {
        names.emplace_back(m_bHasPerkNames ? name : std::string_view());
    }
}

std::string CCharacterSave::GetPerkName(int perk) {
    if (!IsPerk(perk)) {
        return {};
    }
    return m_bHasPerkNames ? std::string(kPerkNames[perk]) : std::string();
}
