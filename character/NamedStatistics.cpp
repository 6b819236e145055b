// The named statistic accessors: each is one row of kStatistics.
#include "character/CharacterTables.h"
#include "savegame/CharacterSave.h"

using dravik::Statistic;

// Name is pasted into both method names and also used as the enumerator, so each argument has to
// be spelled like a Statistic enumerator, and CCharacterSave must declare both methods. Strength
// gives GetStrength and SetStrength, which forward to GetStatistic and SetStatistic with
// Statistic::Strength.
#define DRAVIK_STATISTIC_ACCESSORS(Name)                 \
    std::int32_t CCharacterSave::Get##Name() {           \
        return GetStatistic(Statistic::Name);            \
    }                                                    \
    void CCharacterSave::Set##Name(std::int32_t value) { \
        SetStatistic(Statistic::Name, value);            \
    }

// Each expansion ends with a function's closing brace, so these lines need no semicolon. A name
// that is no enumerator stops the build.
DRAVIK_STATISTIC_ACCESSORS(Strength)
DRAVIK_STATISTIC_ACCESSORS(Perception)
DRAVIK_STATISTIC_ACCESSORS(Endurance)
DRAVIK_STATISTIC_ACCESSORS(Charisma)
DRAVIK_STATISTIC_ACCESSORS(Intelligence)
DRAVIK_STATISTIC_ACCESSORS(Agility)
DRAVIK_STATISTIC_ACCESSORS(Luck)
DRAVIK_STATISTIC_ACCESSORS(Experience)
DRAVIK_STATISTIC_ACCESSORS(SkillPoints)
DRAVIK_STATISTIC_ACCESSORS(Age)
DRAVIK_STATISTIC_ACCESSORS(HitPoints)
DRAVIK_STATISTIC_ACCESSORS(MaxHitPoints)
DRAVIK_STATISTIC_ACCESSORS(ArmorClass)
DRAVIK_STATISTIC_ACCESSORS(ActionPoints)
DRAVIK_STATISTIC_ACCESSORS(MeleeDamage)
DRAVIK_STATISTIC_ACCESSORS(BonusDamage)
DRAVIK_STATISTIC_ACCESSORS(HealingRate)
DRAVIK_STATISTIC_ACCESSORS(CriticalChance)
DRAVIK_STATISTIC_ACCESSORS(CarryWeight)
DRAVIK_STATISTIC_ACCESSORS(RadiationResistance)
DRAVIK_STATISTIC_ACCESSORS(PoisonResistance)

#undef DRAVIK_STATISTIC_ACCESSORS
