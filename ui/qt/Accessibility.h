#pragma once

#include "ui/DialogTemplate.h"

#include <vector>

class QWidget;

// What assistive technology (a screen reader, over AT-SPI) learns about the
// controls the layer builds: each control's name as ui/AccessibleName.h
// decides it, and interfaces of our own for the widgets whose Qt 6.4
// interfaces fall short.
namespace dravik::ui::qt {

// Has Qt ask the layer for its interfaces before its own. Called before
// any widget is made: Qt keeps the first interface it hands out for an
// object, and a widget may be asked for one while it is being set up.
void InstallAccessibleInterfaces();

// Names the controls of a window just built from `dialog`; `controls[i]` is
// the widget of the template's control i. A field's label becomes its buddy
// (so AT-SPI also reports the field as labelled by it); a list or combo box
// takes its group's title, a control the template names that name.
void NameControls(const DialogTemplate& dialog, const std::vector<QWidget*>& controls);

}  // namespace dravik::ui::qt
