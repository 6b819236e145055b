#pragma once

#include "ui/win32/Native.h"

class CWnd;

namespace dravik::ui::win32 {

// Hands a control's WM_COMMAND to `target` as the layer's notification
// (kButtonClicked, kEditChanged, kListSelectionChanged); a click on a check
// box first moves it to its next state. True when the control is one of
// ours that sent something the layer knows.
bool RouteCommand(CWnd& target, int id, int code, HWND control);

// Whether a button is one of the check box styles.
bool IsCheckBox(HWND control);

}  // namespace dravik::ui::win32
