#include "editor/PageField.h"

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "savegame/CharacterSave.h"

namespace dravik::editor {

std::int32_t LoadField(CCharacterSave& character, const PageField& field) {
    Character document(character);
    switch (field.accessor) {
        case Accessor::Statistic:
            return document.GetStatistic(static_cast<Statistic>(field.index));
        case Accessor::Skill:
            return document.GetSkill(field.index);
        case Accessor::Tag:
            return document.IsTagged(field.index);
        case Accessor::Trait:
            return document.HasTrait(field.index);
        case Accessor::Kills:
            return document.GetKills(field.index);
        case Accessor::DamageThreshold:
            return document.GetDamageThreshold(field.index);
        case Accessor::DamageResistance:
            return document.GetDamageResistance(field.index);
    }
    return 0;
}

void StoreField(CCharacterSave& character, const PageField& field, std::int32_t value) {
    Character document(character);
    switch (field.accessor) {
        case Accessor::Statistic:
            document.SetStatistic(static_cast<Statistic>(field.index), value);
            return;
        case Accessor::Skill:
            document.SetSkill(field.index, value);
            return;
        case Accessor::Tag:
            document.SetTagged(field.index, value);
            return;
        case Accessor::Trait:
            document.SetTrait(field.index, value);
            return;
        case Accessor::Kills:
            document.SetKills(field.index, value);
            return;
        case Accessor::DamageThreshold:
            document.SetDamageThreshold(field.index, value);
            return;
        case Accessor::DamageResistance:
            document.SetDamageResistance(field.index, value);
            return;
    }
}

}  // namespace dravik::editor
