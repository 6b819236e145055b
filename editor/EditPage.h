#pragma once

#include "character/Character.h"
#include "editor/PageField.h"
#include "ui/PropertySheet.h"

#include <cstdint>
#include <vector>

class CCharacterSave;

// What every page of the edit sheet shares: the document it edits (owned by
// the sheet), a load on every activation, a commit on every deactivation, and
// a commit followed by the document's Save when the sheet applies the page,
// which a failed save refuses.
// A page's fields are the field catalogue's rows for that page, in its
// exchange order; this class exchanges, loads and stores them and gives the
// up-down controls their ranges.
class CDravikEditPage : public CPropertyPage {
public:
    CDravikEditPage(unsigned templateId, dravik::Page page);

    // Stores the document (not owned) and clears the page's help flag.
    void SetDocument(CCharacterSave* document);
    // true: validate the controls into the members and store these in the
    // document; false (document untouched) when a field is refused. false:
    // load the members from the document and show them.
    bool UpdateDocumentData(bool bSaveAndValidate);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // Commits the page and saves; false when the savegame was not saved.
    bool OnApply() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The document's values into the members, and back. A page with more
    // than its catalogue rows extends these.
    virtual void LoadFields();
    virtual void StoreFields();

    // The character in the document, as the pages read and change it.
    dravik::Character View() const { return dravik::Character(*m_pDocument); }

    CCharacterSave* m_pDocument = nullptr;

private:
    std::vector<dravik::editor::PageField> m_fields;
    std::vector<std::int32_t> m_values;  // one per field, in table order
};
