// CDialog's window on Qt.

#include "ui/Dialog.h"

#include "ui/DialogTemplate.h"
#include "ui/WinApp.h"
#include "ui/qt/DialogWindow.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/Native.h"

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
    const QSize size =
        dravik::ui::qt::PixelSize(dravik::ui::qt::UnitsOf(window->font()), dialog->cx, dialog->cy);
    // A dialog keeps its size; a page takes the size of its area.
    if (window->isWindow()) {
        window->setFixedSize(size);
    } else {
        window->resize(size);
    }
    return true;
}

bool CDialog::MakeWindow(const dravik::ui::DialogTemplate& dialog) {
    auto* window = new DialogWindow(*this, WidgetOf(AfxModalOwner(m_pParentWnd)));
    window->setWindowTitle(QString::fromUtf8(dialog.caption ? dialog.caption : ""));
    InitWindow(HandleOf(window));
    return true;
}

void CDialog::EndDialog(int result) {
    if (auto* window = qobject_cast<QDialog*>(WidgetOf(GetSafeHwnd()))) {
        window->done(result);
    }
}

void CDialog::FocusFirstTabStop() {
    dravik::ui::qt::FocusFirstTabStop(WidgetOf(GetSafeHwnd()));
}
