#include "ui/DataExchange.h"

#include "ui/IntegerField.h"
#include "ui/Widgets.h"
#include "ui/WinApp.h"
#include "ui/Wnd.h"

using dravik::ui::detail::ControlText;
using dravik::ui::detail::EditLine;
using dravik::ui::detail::SelectAllText;
using dravik::ui::detail::SetControlText;

CDataExchange::CDataExchange(CWnd* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

QWidget* CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    m_lastControl = control ? control->GetSafeHwnd() : nullptr;
    m_lastIsEdit = false;
    return m_lastControl;
}

QWidget* CDataExchange::PrepareEditCtrl(int id) {
    QWidget* widget = PrepareCtrl(id);
    m_lastIsEdit = true;
    return widget;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (m_lastIsEdit) {
            SelectAllText(m_lastControl);
        }
    }
    throw Failure{};
}

namespace {

// Rewrites a control's text only when it differs, as loading does.
void LoadText(QWidget* widget, const QString& text) {
    if (widget && ControlText(widget) != text) {
        SetControlText(widget, text);
    }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    QWidget* widget = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        LoadText(widget, dravik::ui::FormatDialogInteger(value));
        return;
    }
    const std::optional<int> parsed = dravik::ui::ParseDialogInteger(ControlText(widget));
    if (!parsed) {
        AfxMessageBox(QStringLiteral("Please enter an integer."));
        pDX->Fail();
    }
    value = *parsed;
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
    QWidget* widget = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(widget);
    } else {
        LoadText(widget, value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    QString text = TextFromBytes(value);
    DDX_Text(pDX, id, text);
    if (pDX->m_bSaveAndValidate) {
        value = BytesFromText(text);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int chars) {
    if (!pDX->m_bSaveAndValidate) {
        // The field just exchanged is the last prepared control.
        if (auto* line = dynamic_cast<EditLine*>(pDX->LastControl())) {
            line->SetLimit(chars);
        }
        return;
    }
    if (value.size() > chars) {
        AfxMessageBox(QStringLiteral("Please enter no more than %1 characters.").arg(chars));
        pDX->Fail();
    }
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int chars) {
    DDV_MaxChars(pDX, TextFromBytes(value), chars);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    QWidget* widget = pDX->PrepareCtrl(id);
    auto* box = qobject_cast<QCheckBox*>(widget);
    if (pDX->m_bSaveAndValidate) {
        if (box) {
            value = box->checkState() == Qt::Checked            ? 1
                    : box->checkState() == Qt::PartiallyChecked ? 2
                                                                : 0;
        }
        return;
    }
    if (value < 0 || value > 2) {
        value = 0;
    }
    if (box) {
        if (value == 2) {
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            box->setTristate(false);
            box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    QWidget* widget = pDX->PrepareCtrl(id);
    if (widget && control.GetSafeHwnd() != widget) {
        control.Attach(widget);
    }
}

QString TextFromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string BytesFromText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
