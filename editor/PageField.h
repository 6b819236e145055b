#pragma once

#include <cstdint>

class CCharacterSave;

namespace dravik::editor {

// What a page field shows: which of the document's accessors, and for which
// statistic, skill, trait, kill slot or damage type (PageField::index).
enum class Accessor : std::uint8_t {
    Statistic,         // index: dravik::Statistic
    Skill,             // index: skill
    Tag,               // check box; index: skill
    Trait,             // check box; index: trait
    Kills,             // index: kill slot
    DamageThreshold,   // index: dravik::DamageType
    DamageResistance,  // index: dravik::DamageType
};

// One field of a page: its edit (or check box), its up-down control with the
// range the arrows step in (upDown 0: none), and the value behind it.
struct PageField {
    int control;
    int upDown;
    short lower;
    short upper;
    Accessor accessor;
    int index;
};

constexpr bool IsCheckBox(const PageField& field) {
    return field.accessor == Accessor::Tag || field.accessor == Accessor::Trait;
}

std::int32_t LoadField(CCharacterSave& document, const PageField& field);
void StoreField(CCharacterSave& document, const PageField& field, std::int32_t value);

}  // namespace dravik::editor
