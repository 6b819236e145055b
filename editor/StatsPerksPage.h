#pragma once

#include "editor/EditPage.h"
#include "ui/Controls.h"

#include <string>

class CCharacterSave;

// The Stats and Perks page (template 133): the name, the primary and derived
// statistics, and the perks with their ranks. It reaches the savegame only
// through the character view; the document belongs to the sheet.
class CDravikEditPage1 : public CDravikEditPage {
public:
    CDravikEditPage1();
    ~CDravikEditPage1() override;

    // Also clears the initialised flag.
    void SetDocument(CCharacterSave* document);

    bool OnInitDialog() override;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void LoadFields() override;
    void StoreFields() override;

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

    CComboBox m_comboPerks;
    CListBox m_listPerks;

    // The savegame's one-byte characters.
    std::string m_name;

    // false until the page's window is ready; gates the change handler.
    bool m_bInitialized = false;
};
