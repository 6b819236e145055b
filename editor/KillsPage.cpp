#include "editor/DravikEditPage3.h"

#include "editor/LabelOrder.h"
#include "res/KillsIds.h"
#include "res/Resources.h"
#include "savegame/CharacterSave.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"

#include <cstddef>

namespace {

using dravik::res::KillControls;
using dravik::res::kKillControls;

// The counters' controls in member order, alphabetical by label.
constexpr auto kFields = [] {
    std::array<int, kKillControls.size()> positions =
        dravik::editor::Indices<kKillControls.size()>();
    positions = dravik::editor::SortedByLabel(
        positions, [](int i) { return dravik::kKillLabels[kKillControls[i].slot]; });
    std::array<KillControls, kKillControls.size()> fields{};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        fields[k] = kKillControls[positions[k]];
    }
    return fields;
}();
static_assert(dravik::kKillLabels[kFields.front().slot] == "APC:" &&
              dravik::kKillLabels[kFields.back().slot] == "Wolf:");

constexpr short kLower = -16383;
constexpr short kUpper = 16383;

}  // namespace

CDravikEditPage3::CDravikEditPage3() : CDravikEditPage(dravik::res::IDD_KILLS) {}

void CDravikEditPage3::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        DDX_Text(pDX, kFields[k].edit, m_kills[k]);
    }
}

BOOL CDravikEditPage3::UpdateDocumentData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) {
        if (!UpdateData(TRUE)) {
            return FALSE;
        }
        for (std::size_t k = 0; k < kFields.size(); ++k) {
            m_pDocument->SetKills(kFields[k].slot, m_kills[k]);
        }
        return TRUE;
    }
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        m_kills[k] = m_pDocument->GetKills(kFields[k].slot);
    }
    return UpdateData(FALSE);
}

BOOL CDravikEditPage3::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (const KillControls& field : kFields) {
        GetDlgItem<CSpinButtonCtrl>(field.upDown)->SetRange(kLower, kUpper);
    }
    return TRUE;
}
