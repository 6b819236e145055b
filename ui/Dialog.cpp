// The toolkit-independent half of CDialog; the backend makes, shows and ends
// the window (ui/qt/Dialog.cpp, ui/win32/Dialog.cpp).

#include "ui/Dialog.h"

#include "ui/DialogTemplate.h"
#include "ui/Modal.h"
#include "ui/ResourceLoader.h"
#include "ui/WindowRef.h"

// Makes no window; the id is resolved to a template only when GetTemplate is called.
CDialog::CDialog(unsigned templateId, CWnd* parent)
    : m_templateId(templateId), m_pParentWnd(parent) {}

// Keeps a pointer to the template, which must therefore outlive the dialog.
CDialog::CDialog(const dravik::ui::DialogTemplate& dialog, CWnd* parent)
    : m_templateId(static_cast<unsigned>(dialog.id)), m_pTemplate(&dialog), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

const dravik::ui::DialogTemplate* CDialog::GetTemplate() const {
    return m_pTemplate ? m_pTemplate
                       : dravik::ui::FindDialogTemplate(static_cast<int>(m_templateId));
}

bool CDialog::Create(CWnd* parent) {
    // A second call replaces the window; the old one is gone even if the steps below fail.
    DestroyWindow();
    const dravik::ui::DialogTemplate* dialog = GetTemplate();
    if (!dialog) {
        return false;
    }
    // A null parent leaves the one given to the constructor in force.
    if (parent) {
        m_pParentWnd = parent;
    }
    if (!MakeWindow(*dialog)) {
        return false;
    }
    dravik::ui::backend::ShowCreatedWindow(GetSafeHwnd());
    return true;
}

void CDialog::InitWindow(dravik::ui::WindowHandle window) {
    // The window must be the dialog's own and hold its controls before OnInitDialog, whose
    // UpdateData looks them up.
    SetOwnedWindow(window);
    BuildWindow(window);
    // An override that sets the focus itself returns false to keep it.
    if (OnInitDialog()) {
        FocusFirstTabStop();
    }
}

void CDialog::DestroyWindow() {
    DestroyOwnedWindow();
}

int CDialog::DoModal() {
    return dravik::ui::ShowModal(*this);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // A refused field leaves the dialog open for correction.
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(dravik::ui::kIdOk);
}

void CDialog::OnCancel() {
    EndDialog(dravik::ui::kIdCancel);
}

const MessageMap* CDialog::GetMessageMap() const {
    // Built once and linked to the base class's map. Pointers to virtual functions call the
    // override, so a derived OnOK needs no entry of its own.
    static const MessageMap map{CWnd::GetMessageMap(),
                                {
                                    ON_BN_CLICKED(dravik::ui::kIdOk, &CDialog::OnOK),
                                    ON_BN_CLICKED(dravik::ui::kIdCancel, &CDialog::OnCancel),
                                }};
    return &map;
}
