#pragma once

// The wait cursor over the program's windows while an object of this class
// lives: for work that keeps the windows from answering, such as reading or
// writing a large savegame. Objects nest; the cursor before the first comes
// back when the last one goes. A message box shown meanwhile has the
// ordinary cursor (AfxMessageBox sets the wait cursor aside while it is
// open), and the wait cursor comes back after it.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something changed the cursor.
    void Restore();
};

namespace dravik::ui {

// While one lives, a wait cursor in place gives way to the ordinary one:
// a window that waits for the player is open.
class WaitCursorAside {
public:
    WaitCursorAside();
    ~WaitCursorAside();
    WaitCursorAside(const WaitCursorAside&) = delete;
    WaitCursorAside& operator=(const WaitCursorAside&) = delete;
};

namespace backend {

// Puts the wait cursor up (again, if something changed it), or takes it
// down and brings back the cursor from before.
void ShowWaitCursor(bool shown);

}  // namespace backend

}  // namespace dravik::ui
