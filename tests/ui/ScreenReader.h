#pragma once

#include "ui/Types.h"

#include <string>
#include <vector>

// What a screen reader learns about the layer's controls, asked the way it
// asks: through Qt's accessibility interface (QAccessible) in the process on
// Linux, through each control's IAccessible (oleacc, as Windows hands it
// out) on Windows. Each backend has its own implementation.
namespace dravik::test {

// The control's accessible name (UTF-8).
std::string AccessibleName(ui::WindowHandle control);
// A push button or check box: its caption is its name.
bool IsButton(ui::WindowHandle control);
// A property sheet's tab strip: a screen reader names it by its tabs.
bool IsPageTabList(ui::WindowHandle control);
// The controls inside `window`, its pages included, that Tab stops at and
// that show now, disabled ones too.
std::vector<ui::WindowHandle> TabStops(ui::WindowHandle window);

}  // namespace dravik::test
