#include "ui/DataExchange.h"

#include "ui/ControlState.h"
#include "ui/IntegerField.h"
#include "ui/WinApp.h"
#include "ui/Wnd.h"

namespace backend = dravik::ui::backend;

CDataExchange::CDataExchange(CWnd* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

dravik::ui::WindowHandle CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    m_lastControl = control ? control->GetSafeHwnd() : nullptr;
    m_lastIsEdit = false;
    return m_lastControl;
}

dravik::ui::WindowHandle CDataExchange::PrepareEditCtrl(int id) {
    dravik::ui::WindowHandle control = PrepareCtrl(id);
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
        DDX_Text(pDX, id, text);
        return;
    }
    const std::optional<int> parsed = dravik::ui::ParseDialogInteger(backend::ControlText(control));
    if (!parsed) {
        AfxMessageBox("Please enter an integer.");
        pDX->Fail();
    }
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
    if (CharacterCount(value) > static_cast<std::size_t>(chars)) {
        AfxMessageBox("Please enter no more than " + std::to_string(chars) + " characters.");
        pDX->Fail();
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    const dravik::ui::WindowHandle control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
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
    if (window && control.GetSafeHwnd() != window) {
        control.Attach(window);
    }
}

std::string TextFromBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            text += byte;
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

namespace {

// The length of the UTF-8 sequence a lead byte starts; 1 for a byte that
// starts none (it then counts as one character of its own).
std::size_t SequenceLength(unsigned char lead) {
    return lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The characters of UTF-8 text, each as its code point (or, for a byte that
// is not part of a well-formed sequence, as that byte).
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : SequenceLength(lead);
        if (i + length > text.size()) {
            length = 1;
        }
        char32_t code = lead;
        if (length > 1) {
            code = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto c = static_cast<unsigned char>(text[i + k]);
                if (!IsContinuation(c)) {
                    length = 1;
                    code = lead;
                    break;
                }
                code = (code << 6) | (c & 0x3F);
            }
        }
        visit(code);
        i += length;
    }
}

}  // namespace

std::string BytesFromText(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    ForEachCharacter(text,
                     [&](char32_t code) { bytes += code <= 0xFF ? static_cast<char>(code) : '?'; });
    return bytes;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCharacter(text, [&](char32_t) { ++count; });
    return count;
}
