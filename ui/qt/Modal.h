#pragma once

class QWidget;

namespace dravik::ui::qt {

// Called when a modal window that `owner` owns has closed: asks for the
// owner's window to be the active one again. Window managers do not all hand
// the activation back to the owner of a closed window; some leave it on the
// closed one, and keys then go nowhere until the user clicks a window.
void ActivateOwner(QWidget* owner);

}  // namespace dravik::ui::qt
