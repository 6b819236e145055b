#pragma once

#include "ui/DialogUnits.h"

#include <QFont>
#include <QRect>
#include <QSize>

namespace dravik::ui {
struct DialogTemplate;
}

namespace dravik::ui::qt {

// The font a template is shown in. The templates name the classic 8-point
// dialog font; it is mapped to the platform's default user-interface family
// at the template's point size.
QFont DialogFont(const DialogTemplate& dialog);
QFont DialogFont(int points);

// The dialog units of a font.
DialogUnits UnitsOf(const QFont& font);
// A template rectangle in pixels. Both edges are converted, so neighbouring
// controls meet exactly.
QRect PixelRect(const DialogUnits& units, int x, int y, int cx, int cy);
QSize PixelSize(const DialogUnits& units, int cx, int cy);

}  // namespace dravik::ui::qt
