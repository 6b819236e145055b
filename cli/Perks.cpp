#include "cli/Perks.h"

#include "savegame/CharacterSave.h"

#include <algorithm>

namespace dravik::cli {

std::int32_t PerkRank(CCharacterSave& document, int perk) {
    const int n = PerkOrdinal(document, perk);
    return n == 0 ? 0 : document.GetNthPerkRank(n);
}

std::int64_t PerkSteps(std::int32_t rank, std::int32_t target) {
    const std::int64_t distance = std::int64_t(target) - rank;
    return distance < 0 ? -distance : distance;
}

void SetPerkRank(CCharacterSave& document, int perk, std::int32_t target) {
    const std::int32_t rank = PerkRank(document, perk);
    const std::int64_t steps = std::min(PerkSteps(rank, target), kMaxPerkSteps);
    if (rank < target) {
        // Each call adds exactly one rank, also across 0.
        for (std::int64_t step = 0; step < steps; ++step) {
            document.AddPerkRank(perk);
        }
        return;
    }
    // rank > target >= 0: the perk is present and keeps its ordinal until
    // the last call, which may take it away.
    const int n = PerkOrdinal(document, perk);
    for (std::int64_t step = 0; step < steps; ++step) {
        document.RemovePerkRank(n);
    }
}

}  // namespace dravik::cli
