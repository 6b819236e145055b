// The wait cursor's nesting, written once; the backend shows the cursor.

#include "ui/WaitCursor.h"

namespace {
int g_waiting = 0;  // the CWaitCursor objects alive
}

CWaitCursor::CWaitCursor() {
    if (g_waiting++ == 0) {
        dravik::ui::backend::ShowWaitCursor(true);
    }
}

CWaitCursor::~CWaitCursor() {
    if (--g_waiting == 0) {
        dravik::ui::backend::ShowWaitCursor(false);
    }
}

void CWaitCursor::Restore() {
    dravik::ui::backend::ShowWaitCursor(true);
}

namespace dravik::ui {

WaitCursorAside::WaitCursorAside() {
    if (g_waiting > 0) {
        backend::ShowWaitCursor(false);
    }
}

WaitCursorAside::~WaitCursorAside() {
    if (g_waiting > 0) {
        backend::ShowWaitCursor(true);
    }
}

}  // namespace dravik::ui
