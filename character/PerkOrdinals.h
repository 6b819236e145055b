#pragma once

#include "character/Character.h"

#include <cstdint>
#include <vector>

// Perks by index on top of the view's ordinal-based perk operations
// (FindNthPerk, GetNthPerkRank, RemovePerkRank), for the editor and
// dravik-cli alike.
namespace dravik {

struct PresentPerk {
    int index;
    std::int32_t rank;
};

// The perks with a non-zero rank, in index order.
std::vector<PresentPerk> PresentPerks(Character character);

// The ordinal of perk `perk` among the present perks (1 for the first), or 0
// when it is absent.
int PerkOrdinal(Character character, int perk);

}  // namespace dravik
