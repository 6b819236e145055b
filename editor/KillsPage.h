#pragma once

#include "character/CharacterTables.h"
#include "editor/DravikEditPage.h"

#include <array>
#include <cstdint>

class CCharacterSave;

// The Kills page (template 136): forty-three kill counters, one per kind of
// opponent. Slot 41 of the kill table has no field and is never touched.
class CDravikEditPage3 : public CDravikEditPage {
public:
    CDravikEditPage3();

    BOOL UpdateDocumentData(BOOL bSaveAndValidate) override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // In alphabetical order of the labels: APC first, Wolf last.
    std::array<std::int32_t, dravik::kKillSlotCount - 1> m_kills{};
};
