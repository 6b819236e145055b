/*
 * Moves values between a dialog's controls and the program's variables, in the direction
 * m_bSaveAndValidate gives. Every DDX_ function prepares its control first, and CDataExchange
 * remembers that control for DDV_MaxChars and Fail, so a check has to come right after its own
 * field's exchange. A refusal throws, which skips the remaining fields, while fields saved earlier
 * keep their new values.
 */
#include "ui/DataExchange.h"

#include "savegame/Utf8.h"
#include "ui/ControlState.h"
#include "ui/IntegerField.h"
#include "ui/WinApp.h"
#include "ui/Wnd.h"

namespace backend = dravik::ui::backend;

CDataExchange::CDataExchange(CWnd* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

dravik::ui::WindowHandle CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    // An unknown id clears the remembered control, so a later refusal cannot focus the previous
    // field.
    m_lastControl = control ? control->GetSafeHwnd() : nullptr;
    m_lastIsEdit = false;
    return m_lastControl;
}

dravik::ui::WindowHandle CDataExchange::PrepareEditCtrl(int id) {
    dravik::ui::WindowHandle control = PrepareCtrl(id);
    // Has to follow PrepareCtrl, which resets the flag.
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl) {
        backend::FocusControl(m_lastControl, m_lastIsEdit);
    }
    throw Failure{};
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    const dravik::ui::WindowHandle control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        std::string text = dravik::ui::FormatDialogInteger(value);
        // The string overload does the writing, so an unchanged number is not rewritten either.
        DDX_Text(pDX, id, text);
        return;
    }
    const std::optional<int> parsed = dravik::ui::ParseDialogInteger(backend::ControlText(control));
    if (!parsed) {
        AfxMessageBox("Please enter an integer.");
        pDX->Fail();
    }
    // Reached only with a parsed number; a refusal leaves the variable as it was.
    value = *parsed;
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    const dravik::ui::WindowHandle control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = backend::ControlText(control);
    } else if (control && backend::ControlText(control) != value) {
        // Loading rewrites a control's text only when it differs.
        backend::SetControlText(control, value);
    }
}

void DDV_MaxChars(CDataExchange* pDX, std::string_view value, int chars) {
    if (!pDX->m_bSaveAndValidate) {
        // The field just exchanged is the last prepared control.
        backend::LimitText(pDX->LastControl(), chars);
        return;
    }
    // `chars` must not be negative, as the cast would turn it into a huge limit. The string
    // already holds the long text when it is refused.
    if (CharacterCount(value) > static_cast<std::size_t>(chars)) {
        AfxMessageBox("Please enter no more than " + std::to_string(chars) + " characters.");
        pDX->Fail();
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    const dravik::ui::WindowHandle control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        // A control that is no check box answers -1, and the variable then keeps its value.
        if (const int state = backend::CheckState(control); state >= 0) {
            value = state;
        }
        return;
    }
    if (value < 0 || value > 2) {
        value = 0;
    }
    backend::SetCheckState(control, value);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    const dravik::ui::WindowHandle window = pDX->PrepareCtrl(id);
    // The exchange runs repeatedly, so an object already bound to this window is not attached
    // again.
    if (window && control.GetSafeHwnd() != window) {
        control.Attach(window);
    }
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // A successful decode moves `at` itself: a two-byte "é" counts once, as does a stray 0xFF.
    for (std::size_t at = 0; at < text.size(); ++count) {
        // A byte that starts no well-formed sequence counts as a character
        // of its own.
        if (!dravik::DecodeUtf8(text, at)) {
            ++at;
        }
    }
    return count;
}
