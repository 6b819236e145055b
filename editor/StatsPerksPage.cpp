#include "editor/DravikEditPage1.h"

#include "character/CharacterTables.h"
#include "res/Resources.h"
#include "res/StatsPerksIds.h"
#include "savegame/CharacterSave.h"
#include "ui/DataExchange.h"

#include <list>

using namespace dravik::res;
using dravik::Statistic;

namespace {

// One integer field: the statistic behind it, its edit, and its up-down
// control with the range the arrows step in (spin 0: none).
struct IntegerField {
    Statistic statistic;
    int edit;
    int spin;
    short lower;
    short upper;
};

constexpr short kPrimaryLow = 1;
constexpr short kPrimaryHigh = 12;
constexpr short kStatLimit = 16383;

// In member order, which is also the order of the exchange, of the load and
// of the commit: the seven primary statistics come first, so a derived
// statistic stored after them keeps the number the page shows.
constexpr std::array<IntegerField, CDravikEditPage1::kIntegerFieldCount> kFields{{
    {Statistic::Strength, IDC_STRENGTH, IDC_SPIN_STRENGTH, kPrimaryLow, kPrimaryHigh},
    {Statistic::Perception, IDC_PERCEPTION, IDC_SPIN_PERCEPTION, kPrimaryLow, kPrimaryHigh},
    {Statistic::Endurance, IDC_ENDURANCE, IDC_SPIN_ENDURANCE, kPrimaryLow, kPrimaryHigh},
    {Statistic::Charisma, IDC_CHARISMA, IDC_SPIN_CHARISMA, kPrimaryLow, kPrimaryHigh},
    {Statistic::Intelligence, IDC_INTELLIGENCE, IDC_SPIN_INTELLIGENCE, kPrimaryLow, kPrimaryHigh},
    {Statistic::Agility, IDC_AGILITY, IDC_SPIN_AGILITY, kPrimaryLow, kPrimaryHigh},
    {Statistic::Luck, IDC_LUCK, IDC_SPIN_LUCK, kPrimaryLow, kPrimaryHigh},
    {Statistic::ArmorClass, IDC_ARMOR_CLASS, IDC_SPIN_ARMOR_CLASS, -kStatLimit, kStatLimit},
    {Statistic::Age, IDC_AGE, IDC_SPIN_AGE, -kStatLimit, kStatLimit},
    {Statistic::ActionPoints, IDC_ACTION_POINTS, IDC_SPIN_ACTION_POINTS, -kStatLimit, kStatLimit},
    {Statistic::CarryWeight, IDC_CARRY_WEIGHT, IDC_SPIN_CARRY_WEIGHT, -kStatLimit, kStatLimit},
    {Statistic::CriticalChance, IDC_CRITICAL_CHANCE, IDC_SPIN_CRITICAL_CHANCE, -kStatLimit,
     kStatLimit},
    {Statistic::HitPoints, IDC_HIT_POINTS, IDC_SPIN_HIT_POINTS, -kStatLimit, kStatLimit},
    {Statistic::Experience, IDC_EXPERIENCE, 0, 0, 0},
    {Statistic::HealingRate, IDC_HEALING_RATE, IDC_SPIN_HEALING_RATE, -kStatLimit, kStatLimit},
    {Statistic::MaxHitPoints, IDC_MAX_HIT_POINTS, IDC_SPIN_MAX_HIT_POINTS, -kStatLimit, kStatLimit},
    {Statistic::MeleeDamage, IDC_MELEE_DAMAGE, IDC_SPIN_MELEE_DAMAGE, -kStatLimit, kStatLimit},
    {Statistic::BonusDamage, IDC_BONUS_DAMAGE, IDC_SPIN_BONUS_DAMAGE, -kStatLimit, kStatLimit},
    {Statistic::SkillPoints, IDC_SKILL_POINTS, IDC_SPIN_SKILL_POINTS, 0, 32767},
}};

constexpr int kNameLimit = 15;

}  // namespace

CDravikEditPage1::CDravikEditPage1() : CDravikEditPage(IDD_STATS_PERKS) {}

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
    m_bInitialized = FALSE;
}

void CDravikEditPage1::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_SKILL_POINTS, m_spinSkillPoints);
    DDX_Control(pDX, IDC_PERK_COMBO, m_comboPerks);
    DDX_Control(pDX, IDC_PERK_LIST, m_listPerks);
    DDX_Control(pDX, IDC_SPIN_STRENGTH, m_spinStrength);
    DDX_Control(pDX, IDC_SPIN_BONUS_DAMAGE, m_spinBonusDamage);
    DDX_Control(pDX, IDC_SPIN_PERCEPTION, m_spinPerception);
    DDX_Control(pDX, IDC_SPIN_MELEE_DAMAGE, m_spinMeleeDamage);
    DDX_Control(pDX, IDC_SPIN_MAX_HIT_POINTS, m_spinMaxHitPoints);
    DDX_Control(pDX, IDC_SPIN_LUCK, m_spinLuck);
    DDX_Control(pDX, IDC_SPIN_INTELLIGENCE, m_spinIntelligence);
    DDX_Control(pDX, IDC_SPIN_HEALING_RATE, m_spinHealingRate);
    DDX_Control(pDX, IDC_SPIN_ENDURANCE, m_spinEndurance);
    DDX_Control(pDX, IDC_SPIN_HIT_POINTS, m_spinHitPoints);
    DDX_Control(pDX, IDC_SPIN_CRITICAL_CHANCE, m_spinCriticalChance);
    DDX_Control(pDX, IDC_SPIN_CHARISMA, m_spinCharisma);
    DDX_Control(pDX, IDC_SPIN_CARRY_WEIGHT, m_spinCarryWeight);
    DDX_Control(pDX, IDC_SPIN_ACTION_POINTS, m_spinActionPoints);
    DDX_Control(pDX, IDC_SPIN_AGILITY, m_spinAgility);
    DDX_Control(pDX, IDC_SPIN_AGE, m_spinAge);
    DDX_Control(pDX, IDC_SPIN_ARMOR_CLASS, m_spinArmorClass);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDV_MaxChars(pDX, m_name, kNameLimit);
    for (int i = 0; i < kIntegerFieldCount; ++i) {
        DDX_Text(pDX, kFields[i].edit, m_values[i]);
    }
}

BOOL CDravikEditPage1::UpdateDocumentData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) {
        if (!UpdateData(TRUE)) {
            return FALSE;
        }
        m_pDocument->SetName(m_name.c_str());
        for (int i = 0; i < kIntegerFieldCount; ++i) {
            m_pDocument->SetStatistic(kFields[i].statistic, m_values[i]);
        }
        return TRUE;
    }
    m_name = m_pDocument->GetName();
    for (int i = 0; i < kIntegerFieldCount; ++i) {
        m_values[i] = m_pDocument->GetStatistic(kFields[i].statistic);
    }
    RebuildPerkList();
    return UpdateData(FALSE);
}

void CDravikEditPage1::RebuildPerkList() {
    m_listPerks.ResetContent();
    for (int n = 1;; ++n) {
        const int perk = m_pDocument->FindNthPerk(n);
        if (perk == -1) {
            break;
        }
        const std::int32_t rank = m_pDocument->GetNthPerkRank(n);
        QString line = TextFromBytes(m_pDocument->GetPerkName(perk));
        if (rank != -1) {
            line += QStringLiteral(" (%1)").arg(rank);
        }
        const int index = m_listPerks.AddString(line);
        m_listPerks.SetItemData(index, static_cast<DWORD_PTR>(perk));
    }
}

void CDravikEditPage1::FillPerkCombo() {
    std::list<std::string> names;
    m_pDocument->ListPerkNames(names);
    int perk = 0;
    for (const std::string& name : names) {
        if (!name.empty()) {
            const int index = m_comboPerks.AddString(TextFromBytes(name));
            m_comboPerks.SetItemData(index, static_cast<DWORD_PTR>(perk));
        }
        ++perk;
    }
    m_comboPerks.SetCurSel(0);
}

BOOL CDravikEditPage1::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (const IntegerField& field : kFields) {
        if (field.spin != 0) {
            GetDlgItem<CSpinButtonCtrl>(field.spin)->SetRange(field.lower, field.upper);
        }
    }
    FillPerkCombo();
    m_bInitialized = TRUE;
    return TRUE;
}

int CDravikEditPage1::SelectedComboPerk() const {
    const int selected = m_comboPerks.GetCurSel();
    return selected == CB_ERR ? -1 : static_cast<int>(m_comboPerks.GetItemData(selected));
}

void CDravikEditPage1::OnAddPerk() {
    if (!UpdateDocumentData(TRUE)) {
        return;
    }
    const int perk = SelectedComboPerk();
    if (perk == -1) {
        return;
    }
    m_pDocument->AddPerkRank(perk);
    UpdateDocumentData(FALSE);
}

void CDravikEditPage1::OnDeletePerk() {
    if (!UpdateDocumentData(TRUE)) {
        return;
    }
    const int perk = SelectedComboPerk();
    for (int n = 1;; ++n) {
        const int found = m_pDocument->FindNthPerk(n);
        if (found == -1) {
            return;  // the character lacks the perk: nothing changes
        }
        if (found == perk) {
            m_pDocument->RemovePerkRank(n);
            UpdateDocumentData(FALSE);
            return;
        }
    }
}

void CDravikEditPage1::OnSelchangePerkList() {
    const int perk = m_pDocument->FindNthPerk(m_listPerks.GetCurSel() + 1);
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
    UpdateDocumentData(TRUE);
    UpdateDocumentData(FALSE);
}
