#pragma once

#include "ui/win32/Native.h"

#include <commctrl.h>

namespace dravik::ui::win32 {

// Takes over an up-down control's step (UDN_DELTAPOS) so that it works as
// the layer promises on every Windows version: the step starts from the
// buddy's number, or from the nearest limit when that lies outside the
// range, and clamps without wrapping. True when the step was taken (the
// control's own must then be cancelled).
bool StepUpDown(const NMUPDOWN& step);

}  // namespace dravik::ui::win32
