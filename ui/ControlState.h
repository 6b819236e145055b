#pragma once

#include "ui/Types.h"

#include <string>
#include <string_view>

// What the toolkit-independent half of the layer (data exchange) asks of a
// control; each backend answers for its own windows. A null window reads as
// empty and ignores every change.
namespace dravik::ui::backend {

// A control's text as the conventions see it (edits: CR LF line breaks).
std::string ControlText(WindowHandle control);
void SetControlText(WindowHandle control, std::string_view text);
// Gives the control the focus, and selects the whole text of an edit.
void FocusControl(WindowHandle control, bool selectAllText);
// A check box's state: 0 unchecked, 1 checked, 2 indeterminate; -1 when
// the control is no check box.
int CheckState(WindowHandle control);
void SetCheckState(WindowHandle control, int state);
// Limits what the user can type into an edit to `chars` characters; a
// longer text that is there or that the program sets stays.
void LimitText(WindowHandle control, int chars);

}  // namespace dravik::ui::backend
