// CDialog's window on Qt.

#include "ui/Dialog.h"

#include "ui/DialogTemplate.h"
#include "ui/WinApp.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/Native.h"
#include "ui/qt/Widgets.h"

#include <QDialog>

using dravik::ui::qt::HandleOf;
using dravik::ui::qt::WidgetOf;

namespace {

// The top-level window of a CDialog: hands Esc and the close box to the
// dialog's OnCancel.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& dialog, QWidget* owner) : QDialog(owner), m_dialog(dialog) {
        dravik::ui::qt::SetDialogWindowFlags(this);
    }
    void reject() override { m_dialog.OnCancel(); }

private:
    CDialog& m_dialog;
};

}  // namespace

bool CDialog::BuildWindow(dravik::ui::WindowHandle handle) {
    const dravik::ui::DialogTemplate* dialog = GetTemplate();
    if (!dialog) {
        return false;
    }
    dravik::ui::BuildControls(*this, handle, *dialog);
    QWidget* window = WidgetOf(handle);
    window->resize(
        dravik::ui::qt::PixelSize(dravik::ui::qt::UnitsOf(window->font()), dialog->cx, dialog->cy));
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
    auto* window = new DialogWindow(*this, WidgetOf(AfxModalOwner(m_pParentWnd)));
    SetOwnedWindow(HandleOf(window));
    const dravik::ui::DialogTemplate* dialog = GetTemplate();
    window->setWindowTitle(QString::fromUtf8(dialog->caption ? dialog->caption : ""));
    BuildWindow(HandleOf(window));
    window->setFixedSize(window->size());
    if (OnInitDialog()) {
        FocusFirstTabStop();
    }
    return true;
}

void CDialog::DestroyWindow() {
    DestroyOwnedWindow();
}

void CDialog::EndDialog(int result) {
    if (auto* window = qobject_cast<QDialog*>(WidgetOf(GetSafeHwnd()))) {
        window->done(result);
    }
}

void CDialog::FocusFirstTabStop() {
    dravik::ui::qt::FocusFirstTabStop(WidgetOf(GetSafeHwnd()));
}
