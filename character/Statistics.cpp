// Statistics of the attribute block, the damage thresholds and resistances,
// and the current hit points, all served from kStatistics and kDamageTypes.
#include "character/Character.h"
#include "character/CharacterTables.h"
#include "character/Formulas.h"
#include "character/RecordMath.h"
#include "savegame/CharacterSave.h"

#include <cstddef>

namespace dravik {
namespace {

bool IsStatistic(Statistic statistic) {
    return static_cast<std::size_t>(statistic) < kStatistics.size();
}

bool IsDamageType(int type) {
    return type >= 0 && type < kDamageTypeCount;
}

}  // namespace

std::int32_t Character::GetStatistic(Statistic statistic) {
    if (!IsStatistic(statistic)) {
        return 0;
    }
    const StatisticInfo& row = StatisticAt(statistic);
    if (row.offset == kHitPointsOffset) {
        return m_document.Read32(RecordPart::HitPoints, 0);
    }
    const std::int32_t part = FormulaPart(row.formula, record::ShownPrimaries(m_document));
    return record::Shown(m_document, row.offset, part);
}

void Character::SetStatistic(Statistic statistic, std::int32_t value) {
    if (!IsStatistic(statistic)) {
        return;
    }
    const StatisticInfo& row = StatisticAt(statistic);
    if (row.offset == kHitPointsOffset) {
        m_document.Write32(RecordPart::HitPoints, 0, value);
        return;
    }
    // The formula is taken from the primaries as they stand now, so a caller
    // that stores primaries first keeps the derived value it showed.
    const std::int32_t part = FormulaPart(row.formula, record::ShownPrimaries(m_document));
    record::StoreShown(m_document, row.offset, part, value);
}

std::int32_t Character::GetDamageThreshold(int type) {
    if (!IsDamageType(type)) {
        return 0;
    }
    return record::Shown(m_document, kDamageTypes[type].thresholdOffset, 0);
}

void Character::SetDamageThreshold(int type, std::int32_t value) {
    if (!IsDamageType(type)) {
        return;
    }
    record::StoreShown(m_document, kDamageTypes[type].thresholdOffset, 0, value);
}

std::int32_t Character::GetDamageResistance(int type) {
    if (!IsDamageType(type)) {
        return 0;
    }
    const DamageTypeInfo& row = kDamageTypes[type];
    return record::Shown(m_document, row.resistanceOffset, row.resistanceExtra);
}

void Character::SetDamageResistance(int type, std::int32_t value) {
    if (!IsDamageType(type)) {
        return;
    }
    const DamageTypeInfo& row = kDamageTypes[type];
    record::StoreShown(m_document, row.resistanceOffset, row.resistanceExtra, value);
}

}  // namespace dravik
