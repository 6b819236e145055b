#pragma once

#include "ui/win32/Native.h"

namespace dravik::ui::win32 {

// The list view's keys as the layer has them: taking the focus with no row
// focused, the list focuses its selected row, or else its first, so the
// focus rectangle shows where the keys are; a key that moves selects the
// row it lands on, also when it stays on the focused row (Home on the
// first).
void FocusRowOnArrival(HWND listView);

}  // namespace dravik::ui::win32
