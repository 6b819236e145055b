// Skills and their tag flags, served from kSkills.
#include "character/CharacterTables.h"
#include "character/Formulas.h"
#include "character/RecordMath.h"
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"

using namespace dravik;

namespace {

bool IsSkill(int skill) {
    return skill >= 0 && skill < kSkillCount;
}

int SkillOffset(int skill) {
    return kSkillOffset + 4 * skill;
}

// Only a tag byte of exactly 1 adds the tag bonus; IsTagged is looser.
std::int32_t TagPart(const std::uint8_t* bonus, int skill) {
    return bonus[kTagOffset + skill] == 1 ? kTagBonus : 0;
}

}  // namespace

std::int32_t CCharacterSave::GetSkill(int skill) {
    if (!IsSkill(skill)) {
        return 0;
    }
    const std::int32_t tag = TagPart(m_pBonusBlock, skill);
    const std::int32_t formula =
        SkillFormulaPart(kSkills[skill], record::ShownPrimaries(m_pBaseBlock, m_pBonusBlock));
    return record::Shown(m_pBaseBlock, m_pBonusBlock, SkillOffset(skill), WrapAdd(formula, tag));
}

void CCharacterSave::SetSkill(int skill, std::int32_t value) {
    if (!IsSkill(skill)) {
        return;
    }
    const std::int32_t tag = TagPart(m_pBonusBlock, skill);
    const std::int32_t formula =
        SkillFormulaPart(kSkills[skill], record::ShownPrimaries(m_pBaseBlock, m_pBonusBlock));
    const int offset = SkillOffset(skill);
    Store32(m_pBonusBlock + offset,
            record::BonusFor(m_pBaseBlock, offset, WrapAdd(formula, tag), value));
}

int CCharacterSave::IsTagged(int skill) {
    if (!IsSkill(skill)) {
        return 0;
    }
    return m_pBonusBlock[kTagOffset + skill] != 0 ? 1 : 0;
}

void CCharacterSave::SetTagged(int skill, int on) {
    if (!IsSkill(skill)) {
        return;
    }
    StoreByte(m_pBonusBlock + kTagOffset + skill, on != 0 ? 1 : 0);
}
