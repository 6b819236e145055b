// Trait flags and perk ranks: bonus block only, no base part, no formula.
// Perks are walked by ordinal among those with a non-zero rank.
#include "character/Character.h"
#include "character/CharacterTables.h"
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"

namespace dravik {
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

int Character::HasTrait(int trait) {
    return IsTrait(trait) ? Flag(kTraitOffset + trait) : 0;
}

void Character::SetTrait(int trait, int on) {
    if (IsTrait(trait)) {
        SetFlag(kTraitOffset + trait, on);
    }
}

// n = 0 answers -1 at once; a negative n, or one beyond the present perks,
// after the whole scan. The scan never reads past the last perk.
int Character::FindNthPerk(int n) {
    int count = 0;
    for (int perk = 0;; ++perk) {
        if (count == n) {
            return perk - 1;
        }
        if (perk == kPerkCount) {
            return -1;
        }
        if (m_document.Read32(RecordPart::BonusBlock, PerkOffset(perk)) != 0) {
            ++count;
        }
    }
}

// A perk stored with rank -1 reads the same as a missing one.
std::int32_t Character::GetNthPerkRank(int n) {
    const int perk = FindNthPerk(n);
    if (perk == -1) {
        return -1;
    }
    return m_document.Read32(RecordPart::BonusBlock, PerkOffset(perk));
}

std::int32_t Character::GetPerkRank(int perk) {
    if (!IsPerk(perk)) {
        return 0;
    }
    return m_document.Read32(RecordPart::BonusBlock, PerkOffset(perk));
}

void Character::AddPerkRank(int perk) {
    if (!IsPerk(perk)) {
        return;
    }
    const int offset = PerkOffset(perk);
    m_document.Write32(RecordPart::BonusBlock, offset,
                       WrapAdd(m_document.Read32(RecordPart::BonusBlock, offset), 1));
}

void Character::SetPerkRank(int perk, std::int32_t rank) {
    if (!IsPerk(perk)) {
        return;
    }
    m_document.Write32(RecordPart::BonusBlock, PerkOffset(perk), rank);
}

// A negative rank goes further down and the perk stays present.
void Character::RemovePerkRank(int n) {
    const int perk = FindNthPerk(n);
    if (perk == -1) {
        return;
    }
    const int offset = PerkOffset(perk);
    m_document.Write32(RecordPart::BonusBlock, offset,
                       WrapSub(m_document.Read32(RecordPart::BonusBlock, offset), 1));
}

void Character::ListPerkNames(std::list<std::string>& names) {
    for (const std::string_view name : kPerkNames) {
        names.emplace_back(m_document.HasPerkNames() ? name : std::string_view());
    }
}

std::string Character::GetPerkName(int perk) {
    if (!IsPerk(perk)) {
        return {};
    }
    return m_document.HasPerkNames() ? std::string(kPerkNames[perk]) : std::string();
}

}  // namespace dravik
