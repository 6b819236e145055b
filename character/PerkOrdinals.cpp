/*
 * Offers perks by index on top of the ordinal walk, counting ordinals up from 1 until FindNthPerk
 * answers -1; each step scans again from the first perk.
 */
#include "character/PerkOrdinals.h"

namespace dravik {

std::vector<PresentPerk> PresentPerks(Character character) {
    std::vector<PresentPerk> perks;
    for (int n = 1;; ++n) {
        const int index = character.FindNthPerk(n);
        if (index == -1) {
            return perks;
        }
        perks.push_back({index, character.GetNthPerkRank(n)});
    }
}

int PerkOrdinal(Character character, int perk) {
    for (int n = 1;; ++n) {
        const int found = character.FindNthPerk(n);
        if (found == -1) {
            return 0;
        }
        if (found == perk) {
            return n;
        }
    }
}

}  // namespace dravik
