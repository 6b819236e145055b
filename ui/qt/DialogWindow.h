#pragma once

#include <QWidget>

namespace dravik::ui::qt {

// The frame of every dialog and sheet window: title bar, system menu and
// close box, no minimise or maximise buttons.
void SetDialogWindowFlags(QWidget* window);
// Focuses the first direct child of `window` that Tab stops at.
void FocusFirstTabStop(QWidget* window);

}  // namespace dravik::ui::qt
