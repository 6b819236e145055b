/*
 * Computes what the primary statistics contribute to derived statistics and skills, using the Wrap
 * helpers for the arithmetic; base, bonus and tag amounts are not included.
 */
#include "character/Formulas.h"

#include "savegame/ByteOrder.h"

namespace dravik {

std::int32_t FormulaPart(Formula formula, const Primaries& p) {
    switch (formula) {
        case Formula::None:
            return 0;
        case Formula::MaxHitPoints:
            return WrapAdd(WrapAdd(15, p[kST]), WrapMul(2, p[kEN]));
        case Formula::CarryWeight:
            return WrapAdd(25, WrapMul(25, p[kST]));
        case Formula::ActionPoints:
            // The division drops the remainder: AG 7 gives 5 + 3 = 8.
            return WrapAdd(5, WrapDiv(p[kAG], 2));
        case Formula::RadiationResistance:
            return WrapMul(2, p[kEN]);
        case Formula::PoisonResistance:
            return WrapMul(5, p[kEN]);
        case Formula::ArmorClass:
            return p[kAG];
        case Formula::CriticalChance:
            return p[kLK];
        case Formula::HealingRate:
            // Keeps the rate at 1 or more: EN 2 would otherwise divide to 0.
            return p[kEN] > 2 ? WrapDiv(p[kEN], 3) : 1;
        case Formula::MeleeDamage:
            return p[kST] > 6 ? WrapSub(p[kST], 5) : 1;
    }
    return 0;
}

std::int32_t SkillFormulaPart(const SkillInfo& skill, const Primaries& p) {
    std::int32_t part = skill.constant;
    for (int i = 0; i < kPrimaryCount; ++i) {
        // Small Guns with AG 6 gives 5 + 4 * 6 = 29.
        part = WrapAdd(part, WrapMul(skill.perPrimary[i], p[i]));
    }
    return part;
}

}  // namespace dravik
