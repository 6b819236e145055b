// Kill counters: plain numbers in the KillTable. Slot 41 belongs to the
// table but is carried through untouched, so it reads as 0 and ignores
// writes, like any slot outside the table.
#include "character/Character.h"
#include "character/CharacterTables.h"
#include "savegame/CharacterSave.h"

namespace dravik {
namespace {

bool IsEditedSlot(int slot) {
    return slot >= 0 && slot < kKillSlotCount && slot != kUnusedKillSlot;
}

}  // namespace

std::int32_t Character::GetKills(int slot) {
    if (!IsEditedSlot(slot)) {
        return 0;
    }
    return m_document.Read32(RecordPart::KillTable, 4 * slot);
}

void Character::SetKills(int slot, std::int32_t value) {
    if (!IsEditedSlot(slot)) {
        return;
    }
    m_document.Write32(RecordPart::KillTable, 4 * slot, value);
}

}  // namespace dravik
