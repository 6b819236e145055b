#include "ui/Dialog.h"

#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceLoader.h"
#include "ui/Services.h"
#include "ui/Widgets.h"
#include "ui/WinApp.h"

#include <QDialog>

namespace {

// The top-level window of a CDialog: hands Esc and the close box to the
// dialog's OnCancel.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& dialog, QWidget* owner) : QDialog(owner), m_dialog(dialog) {
        dravik::ui::detail::SetDialogWindowFlags(this);
    }
    void reject() override { m_dialog.OnCancel(); }

private:
    CDialog& m_dialog;
};

}  // namespace

CDialog::CDialog(unsigned templateId, CWnd* parent)
    : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(const dravik::ui::DialogTemplate& dialog, CWnd* parent)
    : m_templateId(static_cast<unsigned>(dialog.id)), m_pTemplate(&dialog), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

const dravik::ui::DialogTemplate* CDialog::GetTemplate() const {
    return m_pTemplate ? m_pTemplate
                       : dravik::ui::FindDialogTemplate(static_cast<int>(m_templateId));
}

bool CDialog::BuildWindow(QWidget* window) {
    const dravik::ui::DialogTemplate* dialog = GetTemplate();
    if (!dialog) {
        return false;
    }
    dravik::ui::BuildControls(*this, *window, *dialog);
    const dravik::ui::DialogUnits units(window->font());
    window->resize(units.Size(dialog->cx, dialog->cy));
    return true;
}

bool CDialog::Create(CWnd* parent) {
    DestroyWindow();
    if (!GetTemplate()) {
        return false;
    }
    if (parent) {
        m_pParentWnd = parent;
    }
    auto* window = new DialogWindow(*this, AfxModalOwner(m_pParentWnd));
    SetOwnedWidget(window);
    const dravik::ui::DialogTemplate* dialog = GetTemplate();
    window->setWindowTitle(QString::fromUtf8(dialog->caption ? dialog->caption : ""));
    BuildWindow(window);
    window->setFixedSize(window->size());
    if (OnInitDialog()) {
        FocusFirstTabStop();
    }
    return true;
}

int CDialog::DoModal() {
    if (!Create()) {
        return -1;
    }
    auto* window = static_cast<QDialog*>(GetSafeHwnd());
    window->setWindowModality(Qt::ApplicationModal);
    const int result = window->exec();
    QWidget* owner = window->parentWidget();
    DestroyWindow();
    dravik::ui::ActivateOwner(owner);
    return result;
}

void CDialog::DestroyWindow() {
    DestroyOwnedWidget();
}

void CDialog::EndDialog(int result) {
    if (auto* window = qobject_cast<QDialog*>(GetSafeHwnd())) {
        window->done(result);
    }
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(dravik::ui::kIdOk);
}

void CDialog::OnCancel() {
    EndDialog(dravik::ui::kIdCancel);
}

const MessageMap* CDialog::GetMessageMap() const {
    static const MessageMap map{CWnd::GetMessageMap(),
                                {
                                    ON_BN_CLICKED(dravik::ui::kIdOk, &CDialog::OnOK),
                                    ON_BN_CLICKED(dravik::ui::kIdCancel, &CDialog::OnCancel),
                                }};
    return &map;
}

void CDialog::FocusFirstTabStop() {
    dravik::ui::detail::FocusFirstTabStop(GetSafeHwnd());
}
