#pragma once

#include "editor/DravikEditPage.h"

#include <cstdint>

class CCharacterSave;

// The Resistances page (template 146): threshold and percent of the six
// damage types, and the radiation and poison resistances. The rows on
// screen run in another order than the types are stored; each row is tied
// to its type by name.
class CDravikEditPage4 : public CDravikEditPage {
public:
    CDravikEditPage4();

    BOOL UpdateDocumentData(BOOL bSaveAndValidate) override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::int32_t m_electricResistance = 0;
    std::int32_t m_electricThreshold = 0;
    std::int32_t m_energyResistance = 0;
    std::int32_t m_energyThreshold = 0;
    std::int32_t m_explosionResistance = 0;
    std::int32_t m_explosionThreshold = 0;
    std::int32_t m_fireResistance = 0;
    std::int32_t m_fireThreshold = 0;
    std::int32_t m_gasResistance = 0;
    std::int32_t m_gasThreshold = 0;
    std::int32_t m_normalResistance = 0;
    std::int32_t m_normalThreshold = 0;
    std::int32_t m_poisonResistance = 0;
    std::int32_t m_radiationResistance = 0;
};
