#pragma once

#include "editor/DravikEditPage.h"
#include "ui/Controls.h"

#include <array>
#include <cstdint>
#include <string>

class CCharacterSave;

// The Stats and Perks page (template 133): the name, the primary and derived
// statistics, and the perks with their ranks. It holds one member per edited
// field and reaches the savegame only through the document's accessors; the
// document belongs to the sheet.
class CDravikEditPage1 : public CDravikEditPage {
public:
    // The nineteen integer fields, Strength first (see the field table in
    // the source file).
    static constexpr int kIntegerFieldCount = 19;

    CDravikEditPage1();
    ~CDravikEditPage1() override;

    // Also clears the initialised flag.
    void SetDocument(CCharacterSave* document);
    BOOL UpdateDocumentData(BOOL bSaveAndValidate) override;

    BOOL OnInitDialog() override;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAddPerk();
    void OnDeletePerk();
    void OnSelchangePerkList();
    // Any change of a primary statistic's edit commits the page and shows it
    // again, so the derived statistics keep their numbers.
    void OnChangePrimaryStatistic();

private:
    void RebuildPerkList();
    void FillPerkCombo();
    // The perk index of the combo box's selection, or -1 without one.
    int SelectedComboPerk() const;

    CSpinButtonCtrl m_spinSkillPoints;
    CComboBox m_comboPerks;
    CListBox m_listPerks;
    CSpinButtonCtrl m_spinStrength;
    CSpinButtonCtrl m_spinBonusDamage;
    CSpinButtonCtrl m_spinPerception;
    CSpinButtonCtrl m_spinMeleeDamage;
    CSpinButtonCtrl m_spinMaxHitPoints;
    CSpinButtonCtrl m_spinLuck;
    CSpinButtonCtrl m_spinIntelligence;
    CSpinButtonCtrl m_spinHealingRate;
    CSpinButtonCtrl m_spinEndurance;
    CSpinButtonCtrl m_spinHitPoints;
    CSpinButtonCtrl m_spinCriticalChance;
    CSpinButtonCtrl m_spinCharisma;
    CSpinButtonCtrl m_spinCarryWeight;
    CSpinButtonCtrl m_spinActionPoints;
    CSpinButtonCtrl m_spinAgility;
    CSpinButtonCtrl m_spinAge;
    CSpinButtonCtrl m_spinArmorClass;

    // The savegame's one-byte characters.
    std::string m_name;
    // Strength, Perception, Endurance, Charisma, Intelligence, Agility, Luck,
    // Armor Class, Age, Action Points, Carry Weight, Critical Chance, Current
    // HP, Experience, Healing Rate, Max HP, Melee Damage, Bonus Damage, Skill
    // Points: the order of the exchange, of the commit and of the load.
    std::array<std::int32_t, kIntegerFieldCount> m_values{};

    // FALSE until the page's window is ready; gates the change handler.
    BOOL m_bInitialized = FALSE;
};
