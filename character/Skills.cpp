// Skills and their tag flags, served from kSkills.
#include "character/Character.h"
#include "character/CharacterTables.h"
#include "character/Formulas.h"
#include "character/RecordMath.h"
#include "savegame/CharacterSave.h"

namespace dravik {
namespace {

bool IsSkill(int skill) {
    return skill >= 0 && skill < kSkillCount;
}

int SkillOffset(int skill) {
    return kSkillOffset + 4 * skill;
}

// Only a tag byte of exactly 1 adds the tag bonus; IsTagged is looser.
std::int32_t TagPart(const CCharacterSave& document, int skill) {
    return document.ReadByte(RecordPart::BonusBlock, kTagOffset + skill) == 1 ? kTagBonus : 0;
}

// What the primaries and the tag add to the skill's base + bonus.
std::int32_t SkillPart(const CCharacterSave& document, int skill) {
    const std::int32_t formula = SkillFormulaPart(kSkills[skill], record::ShownPrimaries(document));
    return WrapAdd(formula, TagPart(document, skill));
}

}  // namespace

std::int32_t Character::GetSkill(int skill) {
    if (!IsSkill(skill)) {
        return 0;
    }
    return record::Shown(m_document, SkillOffset(skill), SkillPart(m_document, skill));
}

void Character::SetSkill(int skill, std::int32_t value) {
    if (!IsSkill(skill)) {
        return;
    }
    record::StoreShown(m_document, SkillOffset(skill), SkillPart(m_document, skill), value);
}

int Character::IsTagged(int skill) {
    return IsSkill(skill) ? Flag(kTagOffset + skill) : 0;
}

void Character::SetTagged(int skill, int on) {
    if (IsSkill(skill)) {
        SetFlag(kTagOffset + skill, on);
    }
}

}  // namespace dravik
