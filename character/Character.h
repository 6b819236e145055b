#pragma once

#include "character/CharacterTables.h"

#include <cstdint>
#include <list>
#include <string>

class CCharacterSave;

// The player's character as the editor and dravik-cli see it: a view over
// the record the document holds. The view owns nothing and keeps no state
// of its own, so one can be made wherever a document is at hand; every
// write goes through the document, which keeps its own bookkeeping.
namespace dravik {

// What a field of the character is, as its accessors know it.
enum class FieldKind : std::uint8_t {
    Name,              // the document's name; Read and Write leave it alone
    Statistic,         // index: the Statistic
    DamageThreshold,   // index: the DamageType
    DamageResistance,  // index: the DamageType
    Skill,             // index: the skill
    Tag,               // index: the skill; a flag
    Trait,             // index: the trait; a flag
    PerkRank,          // index: the perk
    Kills,             // index: the kill slot
};

struct Field {
    FieldKind kind;
    int index = 0;
};

class Character {
public:
    explicit Character(CCharacterSave& document) : m_document(document) {}

    CCharacterSave& Document() { return m_document; }

    // Any field but the name: a number, or 0 and 1 for a flag. Writing a
    // flag stores it set for any value but 0.
    std::int32_t Read(Field field);
    void Write(Field field, std::int32_t value);

    // Attribute block and derived statistics: any row of kStatistics.
    std::int32_t GetStatistic(Statistic statistic);
    void SetStatistic(Statistic statistic, std::int32_t value);
    std::int32_t GetDamageThreshold(int type);
    void SetDamageThreshold(int type, std::int32_t value);
    std::int32_t GetDamageResistance(int type);
    void SetDamageResistance(int type, std::int32_t value);

    // Skills and tags.
    std::int32_t GetSkill(int skill);
    void SetSkill(int skill, std::int32_t value);
    int IsTagged(int skill);
    void SetTagged(int skill, int on);

    // Traits and perks.
    int HasTrait(int trait);
    void SetTrait(int trait, int on);
    int FindNthPerk(int n);
    std::int32_t GetNthPerkRank(int n);
    void AddPerkRank(int perk);
    // The rank stored for perk `perk` (a perk index); 0 when it is absent.
    std::int32_t GetPerkRank(int perk);
    // Stores `rank` for perk `perk` (a perk index) in one write, whatever
    // rank it held; 0 takes the perk away.
    void SetPerkRank(int perk, std::int32_t rank);
    void RemovePerkRank(int n);
    void ListPerkNames(std::list<std::string>& names);
    std::string GetPerkName(int perk);

    // Kill counters; slot 41 is never read or written.
    std::int32_t GetKills(int slot);
    void SetKills(int slot, std::int32_t value);

private:
    // A flag byte of the bonus block (a tag or a trait): set when it holds
    // anything but 0, stored as 0 or 1.
    int Flag(int offset);
    void SetFlag(int offset, int on);

    CCharacterSave& m_document;
};

}  // namespace dravik
