/*
 * Runs the page for the name, the statistics and the perks. DoDataExchange moves the name between
 * its edit and m_name, while LoadFields and StoreFields move it between m_name and the document.
 * The two perk buttons commit the page, change a perk through the character view and then show the
 * page again. Edits of primary statistics take the same round without a perk change.
 */
#include "editor/StatsPerksPage.h"

#include "character/Character.h"
#include "character/PerkOrdinals.h"
#include "res/Resources.h"
#include "res/StatsPerksIds.h"
#include "savegame/CharacterSave.h"
#include "savegame/Container.h"
#include "savegame/NameText.h"
#include "savegame/Utf8.h"
#include "ui/DataExchange.h"
#include "ui/WinApp.h"

#include <cstdint>
#include <list>

using namespace dravik::res;
using dravik::ui::kComboBoxError;

namespace {

// Follows the name's DDX_Text. Loading limits what the user can type to
// the name's length; saving checks the text, typed or pasted, by the rule
// dravik-cli follows (dravik::NameFromUtf8), shows its message when it is
// refused, and otherwise gives the bytes to store.
void DDV_StorableName(CDataExchange* pDX, const std::string& name, std::string& bytes) {
    if (!pDX->m_bSaveAndValidate) {
        DDV_MaxChars(pDX, name, int(dravik::kMaxNameLength));
        return;
    }
    dravik::StoredName stored = dravik::NameFromUtf8(name);
    if (!stored.error.empty()) {
        AfxMessageBox(stored.error);
        pDX->Fail();
    }
    bytes = std::move(stored.bytes);
}

}  // namespace

CDravikEditPage1::CDravikEditPage1() : CDravikEditPage(IDD_STATS_PERKS, dravik::Page::StatsPerks) {}

CDravikEditPage1::~CDravikEditPage1() = default;

const MessageMap* CDravikEditPage1::GetMessageMap() const {
    // Built at the first call and kept for later ones, whichever page object makes them, so
    // nothing that differs between page objects may go into it.
    static const MessageMap map = [this] {
        MessageMap handlers{
            CPropertyPage::GetMessageMap(),
            {
                ON_BN_CLICKED(IDC_ADD_PERK, &CDravikEditPage1::OnAddPerk),
                ON_BN_CLICKED(IDC_DELETE_PERK, &CDravikEditPage1::OnDeletePerk),
                ON_LBN_SELCHANGE(IDC_PERK_LIST, &CDravikEditPage1::OnSelchangePerkList),
            }};
        // The edits of the fields every formula reads: the catalogue's
        // primary stage.
        for (const dravik::editor::PageField& field :
             dravik::editor::PageFields(dravik::Page::StatsPerks)) {
            if (field.row->stage == dravik::Stage::Primary) {
                handlers.entries.push_back(
                    ON_EN_CHANGE(field.control, &CDravikEditPage1::OnChangePrimaryStatistic));
            }
        }
        return handlers;
    }();
    return &map;
}

// After a change of document, edit changes are ignored until OnInitDialog has run again.
void CDravikEditPage1::SetDocument(CCharacterSave* document) {
    CDravikEditPage::SetDocument(document);
    m_bInitialized = false;
}

void CDravikEditPage1::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_PERK_COMBO, m_comboPerks);
    DDX_Control(pDX, IDC_PERK_LIST, m_listPerks);
    // The name passes as text, so what the savegame cannot hold is refused
    // here instead of being replaced.
    std::string name = dravik::Latin1ToUtf8(m_name);
    // The edit works in UTF-8 and m_name in Latin-1. When saving, DDX_Text overwrites the
    // converted copy, and m_name changes only through the check that follows.
    DDX_Text(pDX, IDC_NAME, name);
    DDV_StorableName(pDX, name, m_name);
    CDravikEditPage::DoDataExchange(pDX);
}

void CDravikEditPage1::StoreFields() {
    m_pDocument->SetName(m_name.c_str());
    CDravikEditPage::StoreFields();
}

void CDravikEditPage1::LoadFields() {
    m_name = m_pDocument->GetName();
    CDravikEditPage::LoadFields();
    RebuildPerkList();
}

void CDravikEditPage1::RebuildPerkList() {
    // This runs at each load, so the old lines must go first or the perks would pile up.
    m_listPerks.ResetContent();
    for (const dravik::PresentPerk& perk : dravik::PresentPerks(View())) {
        std::string line = dravik::Latin1ToUtf8(View().GetPerkName(perk.index));
        // A rank of -1 shows the bare name; Toughness at rank 2 becomes "Toughness (2)".
        if (perk.rank != -1) {
            line += " (" + std::to_string(perk.rank) + ")";
        }
        const int index = m_listPerks.AddString(line);
        m_listPerks.SetItemData(index, static_cast<std::uintptr_t>(perk.index));
    }
}

void CDravikEditPage1::FillPerkCombo() {
    std::list<std::string> names;
    View().ListPerkNames(names);
    int perk = 0;
    for (const std::string& name : names) {
        if (!name.empty()) {
            const int index = m_comboPerks.AddString(dravik::Latin1ToUtf8(name));
            m_comboPerks.SetItemData(index, static_cast<std::uintptr_t>(perk));
        }
        // Counts the blank names too, because the number is the perk's index. If name 2 is blank,
        // the next entry still carries 3, although its place in the box is lower.
        ++perk;
    }
    m_comboPerks.SetCurSel(0);
}

bool CDravikEditPage1::OnInitDialog() {
    CDravikEditPage::OnInitDialog();
    FillPerkCombo();
    // Set last: filling an edit also sends EN_CHANGE, and a commit before this point would read a
    // page that is not ready.
    m_bInitialized = true;
    return true;
}

int CDravikEditPage1::SelectedComboPerk() const {
    const int selected = m_comboPerks.GetCurSel();
    return selected == kComboBoxError ? -1 : static_cast<int>(m_comboPerks.GetItemData(selected));
}

void CDravikEditPage1::OnAddPerk() {
    // Commits first, because showing the page again reloads it from the document and would lose
    // what was typed. Refused input leaves the perks alone.
    if (!UpdateDocumentData(true)) {
        return;
    }
    const int perk = SelectedComboPerk();
    if (perk == -1) {
        return;
    }
    View().AddPerkRank(perk);
    UpdateDocumentData(false);
}

void CDravikEditPage1::OnDeletePerk() {
    if (!UpdateDocumentData(true)) {
        return;
    }
    // Nothing changes when the character lacks the perk.
    if (const int n = dravik::PerkOrdinal(View(), SelectedComboPerk()); n != 0) {
        // Takes the perk's ordinal among those the character has, counted from 1, not its index.
        View().RemovePerkRank(n);
        UpdateDocumentData(false);
    }
}

void CDravikEditPage1::OnSelchangePerkList() {
    // Row 0 is ordinal 1, so the list must stay in FindNthPerk's order. Without a selection
    // GetCurSel gives -1, the ordinal is 0 and the answer -1 matches no entry.
    const int perk = View().FindNthPerk(m_listPerks.GetCurSel() + 1);
    for (int i = 0; i < m_comboPerks.GetCount(); ++i) {
        if (static_cast<int>(m_comboPerks.GetItemData(i)) == perk) {
            m_comboPerks.SetCurSel(i);
            return;
        }
    }
}

void CDravikEditPage1::OnChangePrimaryStatistic() {
    if (!m_bInitialized) {
        return;
    }
    UpdateDocumentData(true);
    UpdateDocumentData(false);
}
