#pragma once

#include "character/CharacterTables.h"
#include "ui/PropertySheet.h"

#include <array>
#include <cstdint>

class CCharacterSave;

// The Kills page (template 136): forty-three kill counters, one per kind of
// opponent. Slot 41 of the kill table has no field and is never touched.
class CDravikEditPage3 : public CPropertyPage {
public:
    CDravikEditPage3();

    // Stores the document (not owned) and clears the page's help flag.
    void SetDocument(CCharacterSave* document);
    // TRUE: validate the controls and store the fields into the document
    // (FALSE when a field is refused, the document untouched). FALSE: load
    // the fields from the document and show them.
    BOOL UpdateDocumentData(BOOL saveAndValidate);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // In alphabetical order of the labels: APC first, Wolf last.
    std::array<std::int32_t, dravik::kKillSlotCount - 1> m_kills{};
    CCharacterSave* m_pDocument = nullptr;
};
