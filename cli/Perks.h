#pragma once

#include "character/PerkOrdinals.h"

#include <cstdint>

class CCharacterSave;

// A perk's rank by perk index, set by single ranks (see
// character/PerkOrdinals.h for the present perks).
namespace dravik::cli {

// The stored rank of perk `perk`; 0 when it is absent.
std::int32_t PerkRank(CCharacterSave& document, int perk);

// How many AddPerkRank or RemovePerkRank calls take a perk from `rank` to
// `target` (0 or more). Only ranks above 0 go down: a negative rank is raised.
std::int64_t PerkSteps(std::int32_t rank, std::int32_t target);

// The most steps one `set` takes for one perk; a stored rank further away
// from the wanted one is refused rather than walked one rank at a time.
inline constexpr std::int64_t kMaxPerkSteps = 100000;

// Brings perk `perk` to rank `target` (0 or more) by single ranks.
// Requires PerkSteps(PerkRank(document, perk), target) <= kMaxPerkSteps.
void SetPerkRank(CCharacterSave& document, int perk, std::int32_t target);

}  // namespace dravik::cli
