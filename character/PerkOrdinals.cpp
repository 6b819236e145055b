#include "character/PerkOrdinals.h"

#include "savegame/CharacterSave.h"

namespace dravik {

std::vector<PresentPerk> PresentPerks(CCharacterSave& document) {
    std::vector<PresentPerk> perks;
    for (int n = 1;; ++n) {
        const int index = document.FindNthPerk(n);
        if (index == -1) {
            return perks;
        }
        perks.push_back({index, document.GetNthPerkRank(n)});
    }
}

int PerkOrdinal(CCharacterSave& document, int perk) {
    for (int n = 1;; ++n) {
        const int found = document.FindNthPerk(n);
        if (found == -1) {
            return 0;
        }
        if (found == perk) {
            return n;
        }
    }
}

}  // namespace dravik
