// What data exchange reads and sets in a control, on Qt.

#include "ui/ControlState.h"

#include "ui/qt/Edit.h"
#include "ui/qt/Native.h"

#include <QCheckBox>

namespace dravik::ui::backend {

using qt::WidgetOf;

std::string ControlText(WindowHandle control) {
    return qt::ToUtf8(qt::ControlText(WidgetOf(control)));
}

void SetControlText(WindowHandle control, std::string_view text) {
    qt::SetControlText(WidgetOf(control), qt::FromUtf8(text));
}

// Focus moves before the text is selected.
void FocusControl(WindowHandle control, bool selectAllText) {
    QWidget* widget = WidgetOf(control);
    if (!widget) {
        return;
    }
    widget->setFocus(Qt::OtherFocusReason);
    if (selectAllText) {
        qt::SelectAllText(widget);
    }
}

// Returns 0 for unchecked, 1 for checked, 2 for indeterminate, and -1 when the control is no check
// box, so callers must not read any nonzero result as checked.
int CheckState(WindowHandle control) {
    auto* box = dynamic_cast<QCheckBox*>(WidgetOf(control));
    if (!box) {
        return -1;
    }
    return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

void SetCheckState(WindowHandle control, int state) {
    auto* box = dynamic_cast<QCheckBox*>(WidgetOf(control));
    if (!box) {
        return;
    }
    if (state == 2) {
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        // Setting the partial state turns tristate on in Qt and nothing turns it off by itself, so
        // a plain state clears it here.
        box->setTristate(false);
        box->setCheckState(state == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

// Applies to single-line edits alone; a limit of 0 or less removes it.
void LimitText(WindowHandle control, int chars) {
    if (auto* line = dynamic_cast<qt::EditLine*>(WidgetOf(control))) {
        line->SetLimit(chars);
    }
}

}  // namespace dravik::ui::backend
