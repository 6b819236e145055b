#include "editor/StatsPerksPage.h"

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "character/PerkOrdinals.h"
#include "res/Resources.h"
#include "res/StatsPerksIds.h"
#include "savegame/CharacterSave.h"
#include "savegame/Container.h"
#include "savegame/NameText.h"
#include "ui/DataExchange.h"
#include "ui/WinApp.h"

#include <cstdint>
#include <list>

using namespace dravik::res;
using dravik::Statistic;
using dravik::ui::kComboBoxError;

namespace {

using dravik::editor::Accessor;
using dravik::editor::PageField;

constexpr short kPrimaryLow = 1;
constexpr short kPrimaryHigh = 12;
constexpr short kStatLimit = 16383;

constexpr PageField Primary(Statistic statistic, int edit, int upDown) {
    return {edit, upDown, kPrimaryLow, kPrimaryHigh, Accessor::Statistic, int(statistic)};
}

constexpr PageField Other(Statistic statistic, int edit, int upDown, short lower = -kStatLimit,
                          short upper = kStatLimit) {
    return {edit, upDown, lower, upper, Accessor::Statistic, int(statistic)};
}

// The order of the exchange, of the load and of the commit: the seven
// primary statistics come first, so a derived statistic stored after them
// keeps the number the page shows.
constexpr PageField kFields[] = {
    Primary(Statistic::Strength, IDC_STRENGTH, IDC_SPIN_STRENGTH),
    Primary(Statistic::Perception, IDC_PERCEPTION, IDC_SPIN_PERCEPTION),
    Primary(Statistic::Endurance, IDC_ENDURANCE, IDC_SPIN_ENDURANCE),
    Primary(Statistic::Charisma, IDC_CHARISMA, IDC_SPIN_CHARISMA),
    Primary(Statistic::Intelligence, IDC_INTELLIGENCE, IDC_SPIN_INTELLIGENCE),
    Primary(Statistic::Agility, IDC_AGILITY, IDC_SPIN_AGILITY),
    Primary(Statistic::Luck, IDC_LUCK, IDC_SPIN_LUCK),
    Other(Statistic::ArmorClass, IDC_ARMOR_CLASS, IDC_SPIN_ARMOR_CLASS),
    Other(Statistic::Age, IDC_AGE, IDC_SPIN_AGE),
    Other(Statistic::ActionPoints, IDC_ACTION_POINTS, IDC_SPIN_ACTION_POINTS),
    Other(Statistic::CarryWeight, IDC_CARRY_WEIGHT, IDC_SPIN_CARRY_WEIGHT),
    Other(Statistic::CriticalChance, IDC_CRITICAL_CHANCE, IDC_SPIN_CRITICAL_CHANCE),
    Other(Statistic::HitPoints, IDC_HIT_POINTS, IDC_SPIN_HIT_POINTS),
    Other(Statistic::Experience, IDC_EXPERIENCE, 0, 0, 0),
    Other(Statistic::HealingRate, IDC_HEALING_RATE, IDC_SPIN_HEALING_RATE),
    Other(Statistic::MaxHitPoints, IDC_MAX_HIT_POINTS, IDC_SPIN_MAX_HIT_POINTS),
    Other(Statistic::MeleeDamage, IDC_MELEE_DAMAGE, IDC_SPIN_MELEE_DAMAGE),
    Other(Statistic::BonusDamage, IDC_BONUS_DAMAGE, IDC_SPIN_BONUS_DAMAGE),
    Other(Statistic::SkillPoints, IDC_SKILL_POINTS, IDC_SPIN_SKILL_POINTS, 0, 32767),
};

// Follows the name's DDX_Text: refuses a name with a character beyond
// Latin-1, which the savegame's one byte per character cannot hold.
void DDV_StorableName(CDataExchange* pDX, const std::string& name) {
    if (!pDX->m_bSaveAndValidate) {
        return;
    }
    const dravik::StoredName stored = dravik::NameFromUtf8(name);
    if (!stored.error.empty()) {
        AfxMessageBox("The name cannot be stored: " + stored.error + ".");
        pDX->Fail();
    }
}

}  // namespace

CDravikEditPage1::CDravikEditPage1() : CDravikEditPage(IDD_STATS_PERKS, kFields) {}

CDravikEditPage1::~CDravikEditPage1() = default;

const MessageMap* CDravikEditPage1::GetMessageMap() const {
    static const MessageMap map{
        CPropertyPage::GetMessageMap(),
        {
            ON_BN_CLICKED(IDC_ADD_PERK, &CDravikEditPage1::OnAddPerk),
            ON_BN_CLICKED(IDC_DELETE_PERK, &CDravikEditPage1::OnDeletePerk),
            ON_LBN_SELCHANGE(IDC_PERK_LIST, &CDravikEditPage1::OnSelchangePerkList),
            ON_EN_CHANGE(IDC_STRENGTH, &CDravikEditPage1::OnChangePrimaryStatistic),
            ON_EN_CHANGE(IDC_PERCEPTION, &CDravikEditPage1::OnChangePrimaryStatistic),
            ON_EN_CHANGE(IDC_ENDURANCE, &CDravikEditPage1::OnChangePrimaryStatistic),
            ON_EN_CHANGE(IDC_CHARISMA, &CDravikEditPage1::OnChangePrimaryStatistic),
            ON_EN_CHANGE(IDC_INTELLIGENCE, &CDravikEditPage1::OnChangePrimaryStatistic),
            ON_EN_CHANGE(IDC_AGILITY, &CDravikEditPage1::OnChangePrimaryStatistic),
            ON_EN_CHANGE(IDC_LUCK, &CDravikEditPage1::OnChangePrimaryStatistic),
        }};
    return &map;
}

void CDravikEditPage1::SetDocument(CCharacterSave* document) {
    CDravikEditPage::SetDocument(document);
    m_bInitialized = false;
}

void CDravikEditPage1::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_PERK_COMBO, m_comboPerks);
    DDX_Control(pDX, IDC_PERK_LIST, m_listPerks);
    // The name passes as text, so a character the savegame cannot hold is
    // refused here instead of becoming '?'.
    std::string name = TextFromBytes(m_name);
    DDX_Text(pDX, IDC_NAME, name);
    DDV_MaxChars(pDX, name, int(dravik::kMaxNameLength));
    DDV_StorableName(pDX, name);
    m_name = BytesFromText(name);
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
    m_listPerks.ResetContent();
    for (const dravik::PresentPerk& perk : dravik::PresentPerks(View())) {
        std::string line = TextFromBytes(View().GetPerkName(perk.index));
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
            const int index = m_comboPerks.AddString(TextFromBytes(name));
            m_comboPerks.SetItemData(index, static_cast<std::uintptr_t>(perk));
        }
        ++perk;
    }
    m_comboPerks.SetCurSel(0);
}

bool CDravikEditPage1::OnInitDialog() {
    CDravikEditPage::OnInitDialog();
    FillPerkCombo();
    m_bInitialized = true;
    return true;
}

int CDravikEditPage1::SelectedComboPerk() const {
    const int selected = m_comboPerks.GetCurSel();
    return selected == kComboBoxError ? -1 : static_cast<int>(m_comboPerks.GetItemData(selected));
}

void CDravikEditPage1::OnAddPerk() {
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
        View().RemovePerkRank(n);
        UpdateDocumentData(false);
    }
}

void CDravikEditPage1::OnSelchangePerkList() {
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
