// Statistics of the attribute block, the damage thresholds and resistances,
// and the current hit points, all served from kStatistics and kDamageTypes.
#include "character/CharacterTables.h"
#include "character/Formulas.h"
#include "character/RecordMath.h"
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"

#include <cstddef>

using namespace dravik;

namespace {

bool IsStatistic(Statistic statistic) {
    return static_cast<std::size_t>(statistic) < kStatistics.size();
}

bool IsDamageType(int type) {
    return type >= 0 && type < kDamageTypeCount;
}

}  // namespace

std::int32_t CCharacterSave::GetStatistic(Statistic statistic) {
    if (!IsStatistic(statistic)) {
        return 0;
    }
    const StatisticInfo& row = StatisticAt(statistic);
    if (row.offset == kHitPointsOffset) {
        return ReadLE32(m_pHitPoints);
    }
    const std::int32_t part =
        FormulaPart(row.formula, record::ShownPrimaries(m_pBaseBlock, m_pBonusBlock));
    return record::Shown(m_pBaseBlock, m_pBonusBlock, row.offset, part);
}

void CCharacterSave::SetStatistic(Statistic statistic, std::int32_t value) {
    if (!IsStatistic(statistic)) {
        return;
    }
    const StatisticInfo& row = StatisticAt(statistic);
    if (row.offset == kHitPointsOffset) {
        Store32(m_pHitPoints, value);
        return;
    }
    // The formula is taken from the primaries as they stand now, so a caller
    // that stores primaries first keeps the derived value it showed.
    const std::int32_t part =
        FormulaPart(row.formula, record::ShownPrimaries(m_pBaseBlock, m_pBonusBlock));
    Store32(m_pBonusBlock + row.offset, record::BonusFor(m_pBaseBlock, row.offset, part, value));
}

std::int32_t CCharacterSave::GetDamageThreshold(int type) {
    if (!IsDamageType(type)) {
        return 0;
    }
    return record::Shown(m_pBaseBlock, m_pBonusBlock, kDamageTypes[type].thresholdOffset, 0);
}

void CCharacterSave::SetDamageThreshold(int type, std::int32_t value) {
    if (!IsDamageType(type)) {
        return;
    }
    const int offset = kDamageTypes[type].thresholdOffset;
    Store32(m_pBonusBlock + offset, record::BonusFor(m_pBaseBlock, offset, 0, value));
}

std::int32_t CCharacterSave::GetDamageResistance(int type) {
    if (!IsDamageType(type)) {
        return 0;
    }
    const DamageTypeInfo& row = kDamageTypes[type];
    return record::Shown(m_pBaseBlock, m_pBonusBlock, row.resistanceOffset, row.resistanceExtra);
}

void CCharacterSave::SetDamageResistance(int type, std::int32_t value) {
    if (!IsDamageType(type)) {
        return;
    }
    const DamageTypeInfo& row = kDamageTypes[type];
    Store32(m_pBonusBlock + row.resistanceOffset,
            record::BonusFor(m_pBaseBlock, row.resistanceOffset, row.resistanceExtra, value));
}
