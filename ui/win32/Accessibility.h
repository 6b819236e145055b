#pragma once

#include "ui/DialogTemplate.h"

#include <cstddef>
#include <windows.h>

namespace dravik::ui::win32 {

// Gives a control just made from `dialog`'s control `index` the name that
// ui/AccessibleName.h decides, where Windows would not find it: Windows names
// a button or check box by its text and an edit by the static text before
// it, but a list or combo box by no group title, and a control the template
// names by nothing of the template's. Such a control answers WM_GETOBJECT
// with Windows' own accessible object under that name.
void NameForAssistiveTechnology(HWND control, const DialogTemplate& dialog, std::size_t index);

}  // namespace dravik::ui::win32
