// Kill counters: plain numbers in the KillTable. Slot 41 belongs to the
// table but is carried through untouched, so it reads as 0 and ignores
// writes, like any slot outside the table.
#include "character/CharacterTables.h"
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"

using namespace dravik;

namespace {

bool IsEditedSlot(int slot) {
    return slot >= 0 && slot < kKillSlotCount && slot != kUnusedKillSlot;
}

}  // namespace

std::int32_t CCharacterSave::GetKills(int slot) {
    if (!IsEditedSlot(slot)) {
        return 0;
    }
    return ReadLE32(m_pKillTable + 4 * slot);
}

void CCharacterSave::SetKills(int slot, std::int32_t value) {
    if (!IsEditedSlot(slot)) {
        return;
    }
    Store32(m_pKillTable + 4 * slot, value);
}
