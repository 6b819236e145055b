#include "editor/DravikEditPage4.h"

#include "res/ResistancesIds.h"
#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"

namespace {

using dravik::res::DamageTypeNamed;
using dravik::res::IDC_POISON;
using dravik::res::IDC_RADIATION;
using dravik::res::IDC_SPIN_POISON;
using dravik::res::IDC_SPIN_RADIATION;
using dravik::res::kResistanceRows;
using dravik::res::ResistanceRow;
using dravik::res::ResistanceRowOf;

// Damage types by name: the accessors take them in storage order.
constexpr int kNormal = DamageTypeNamed("Normal");
constexpr int kEnergy = DamageTypeNamed("Energy");
constexpr int kFire = DamageTypeNamed("Fire");
constexpr int kGas = DamageTypeNamed("Gas");
constexpr int kExplosion = DamageTypeNamed("Explosion");
constexpr int kElectric = DamageTypeNamed("Electric");

constexpr ResistanceRow kNormalRow = ResistanceRowOf(kNormal);
constexpr ResistanceRow kEnergyRow = ResistanceRowOf(kEnergy);
constexpr ResistanceRow kFireRow = ResistanceRowOf(kFire);
constexpr ResistanceRow kGasRow = ResistanceRowOf(kGas);
constexpr ResistanceRow kExplosionRow = ResistanceRowOf(kExplosion);
constexpr ResistanceRow kElectricRow = ResistanceRowOf(kElectric);

constexpr short kLower = -16383;
constexpr short kUpper = 16383;

}  // namespace

CDravikEditPage4::CDravikEditPage4() : CDravikEditPage(dravik::res::IDD_RESISTANCES) {}

void CDravikEditPage4::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kElectricRow.percentEdit, m_electricResistance);
    DDX_Text(pDX, kElectricRow.thresholdEdit, m_electricThreshold);
    DDX_Text(pDX, kEnergyRow.percentEdit, m_energyResistance);
    DDX_Text(pDX, kEnergyRow.thresholdEdit, m_energyThreshold);
    DDX_Text(pDX, kExplosionRow.percentEdit, m_explosionResistance);
    DDX_Text(pDX, kExplosionRow.thresholdEdit, m_explosionThreshold);
    DDX_Text(pDX, kFireRow.percentEdit, m_fireResistance);
    DDX_Text(pDX, kFireRow.thresholdEdit, m_fireThreshold);
    DDX_Text(pDX, kGasRow.percentEdit, m_gasResistance);
    DDX_Text(pDX, kGasRow.thresholdEdit, m_gasThreshold);
    DDX_Text(pDX, kNormalRow.percentEdit, m_normalResistance);
    DDX_Text(pDX, kNormalRow.thresholdEdit, m_normalThreshold);
    DDX_Text(pDX, IDC_POISON, m_poisonResistance);
    DDX_Text(pDX, IDC_RADIATION, m_radiationResistance);
}

BOOL CDravikEditPage4::UpdateDocumentData(BOOL bSaveAndValidate) {
    CCharacterSave& document = *m_pDocument;
    if (bSaveAndValidate) {
        if (!UpdateData(TRUE)) {
            return FALSE;
        }
        document.SetDamageThreshold(kNormal, m_normalThreshold);
        document.SetDamageThreshold(kEnergy, m_energyThreshold);
        document.SetDamageThreshold(kFire, m_fireThreshold);
        document.SetDamageThreshold(kGas, m_gasThreshold);
        document.SetDamageThreshold(kExplosion, m_explosionThreshold);
        document.SetDamageThreshold(kElectric, m_electricThreshold);
        document.SetDamageResistance(kNormal, m_normalResistance);
        document.SetDamageResistance(kEnergy, m_energyResistance);
        document.SetDamageResistance(kFire, m_fireResistance);
        document.SetDamageResistance(kGas, m_gasResistance);
        document.SetDamageResistance(kExplosion, m_explosionResistance);
        document.SetDamageResistance(kElectric, m_electricResistance);
        document.SetRadiationResistance(m_radiationResistance);
        document.SetPoisonResistance(m_poisonResistance);
        return TRUE;
    }
    m_normalThreshold = document.GetDamageThreshold(kNormal);
    m_energyThreshold = document.GetDamageThreshold(kEnergy);
    m_fireThreshold = document.GetDamageThreshold(kFire);
    m_gasThreshold = document.GetDamageThreshold(kGas);
    m_explosionThreshold = document.GetDamageThreshold(kExplosion);
    m_electricThreshold = document.GetDamageThreshold(kElectric);
    m_normalResistance = document.GetDamageResistance(kNormal);
    m_energyResistance = document.GetDamageResistance(kEnergy);
    m_fireResistance = document.GetDamageResistance(kFire);
    m_gasResistance = document.GetDamageResistance(kGas);
    m_explosionResistance = document.GetDamageResistance(kExplosion);
    m_electricResistance = document.GetDamageResistance(kElectric);
    m_radiationResistance = document.GetRadiationResistance();
    m_poisonResistance = document.GetPoisonResistance();
    return UpdateData(FALSE);
}

BOOL CDravikEditPage4::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (const ResistanceRow& row : kResistanceRows) {
        GetDlgItem<CSpinButtonCtrl>(row.thresholdUpDown)->SetRange(kLower, kUpper);
        GetDlgItem<CSpinButtonCtrl>(row.percentUpDown)->SetRange(kLower, kUpper);
    }
    GetDlgItem<CSpinButtonCtrl>(IDC_SPIN_RADIATION)->SetRange(kLower, kUpper);
    GetDlgItem<CSpinButtonCtrl>(IDC_SPIN_POISON)->SetRange(kLower, kUpper);
    return TRUE;
}
