// The generic field access and the flag bytes; the other accessors are in
// Statistics.cpp, Skills.cpp, TraitsAndPerks.cpp and Kills.cpp.
#include "character/Character.h"

#include "savegame/CharacterSave.h"

namespace dravik {

// Picks the typed getter by field.kind and hands it field.index unchanged: kind Skill with index 3
// returns GetSkill(3). A name is not a number, so Name gives 0, which a caller cannot tell from a
// stored zero.
std::int32_t Character::Read(Field field) {
    switch (field.kind) {
        case FieldKind::Name:
            return 0;
        case FieldKind::Statistic:
            return GetStatistic(static_cast<Statistic>(field.index));
        case FieldKind::DamageThreshold:
            return GetDamageThreshold(field.index);
        case FieldKind::DamageResistance:
            return GetDamageResistance(field.index);
        case FieldKind::Skill:
            return GetSkill(field.index);
        case FieldKind::Tag:
            return IsTagged(field.index);
        case FieldKind::Trait:
            return HasTrait(field.index);
        case FieldKind::PerkRank:
            return GetPerkRank(field.index);
        case FieldKind::Kills:
            return GetKills(field.index);
    }
    return 0;
}

// The counterpart of Read: a kind added to one switch needs its case in the other. Writing Name
// changes nothing, and the caller gets no sign of it.
void Character::Write(Field field, std::int32_t value) {
    switch (field.kind) {
        case FieldKind::Name:
            return;
        case FieldKind::Statistic:
            SetStatistic(static_cast<Statistic>(field.index), value);
            return;
        case FieldKind::DamageThreshold:
            SetDamageThreshold(field.index, value);
            return;
        case FieldKind::DamageResistance:
            SetDamageResistance(field.index, value);
            return;
        case FieldKind::Skill:
            SetSkill(field.index, value);
            return;
        case FieldKind::Tag:
            SetTagged(field.index, value);
            return;
        case FieldKind::Trait:
            SetTrait(field.index, value);
            return;
        case FieldKind::PerkRank:
            SetPerkRank(field.index, value);
            return;
        case FieldKind::Kills:
            SetKills(field.index, value);
            return;
    }
}

// Any nonzero byte counts as set, so a stored 5 reads as 1.
int Character::Flag(int offset) {
    return m_document.ReadByte(RecordPart::BonusBlock, offset) != 0 ? 1 : 0;
}

// Stores exactly 0 or 1. Comparing with zero first matters for large values: 256 is stored as 1,
// while cutting it to a byte would give 0.
void Character::SetFlag(int offset, int on) {
    m_document.WriteByte(RecordPart::BonusBlock, offset, on != 0 ? 1 : 0);
}

}  // namespace dravik
