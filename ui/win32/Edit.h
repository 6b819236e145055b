#pragma once

#include "ui/win32/Native.h"

namespace dravik::ui::win32 {

// ES_NUMBER refuses a typed non-digit but lets a paste through; this makes
// the edit refuse (with a beep) a paste that is not all digits as well.
void RefuseNonDigitPaste(HWND edit);

}  // namespace dravik::ui::win32
