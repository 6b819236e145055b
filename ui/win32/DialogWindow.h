#pragma once

#include "ui/win32/Native.h"

#include <functional>
#include <memory>
#include <string>

class CWnd;

namespace dravik::ui {
struct DialogTemplate;
}

// The dialog windows of the backend: every dialog, property page, sheet and
// page area is a dialog made from an empty in-memory template (so Windows
// measures its font and converts dialog units itself), whose controls are
// then made one by one. One window procedure serves them all; what differs
// is the host each window carries.
namespace dravik::ui::win32 {

// What a dialog window asks of the layer object behind it. The window owns
// its host and deletes it when it is destroyed.
struct DialogHost {
    // The object whose message map hears the controls' notifications.
    CWnd* target = nullptr;
    // WM_INITDIALOG: builds the controls and sets the focus.
    std::function<void(HWND)> initialize;
    // A command before the controls' routing; true when it was handled.
    std::function<bool(int id, int code, HWND control)> command;
    // The close box.
    std::function<void()> close;
    // WM_NOTIFY other than a list view's double click; true when handled.
    std::function<bool(const NMHDR&)> notify;
    // Inside a modal loop, before the dialog manager sees a message; true
    // when the message was used up.
    std::function<bool(const MSG&)> preTranslate;
    // The window is being destroyed.
    std::function<void()> destroyed;

    bool modal = false;
    HWND disabledOwner = nullptr;  // the owner RunModal disabled, until the end
    bool ended = false;
    int result = 0;

    // A top-level window's DPI once it moved to a monitor of another scale
    // (0: the one it was made at), and the font its controls show since
    // (Dpi.h); the host owns the font.
    unsigned dpi = 0;
    HFONT font = nullptr;

    DialogHost() = default;
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;
    ~DialogHost() {
        if (font) {
            ::DeleteObject(font);
        }
    }
};

// What a dialog is as a whole: caption, size in dialog units, font size,
// styles.
struct Frame {
    std::wstring caption;
    int cx = 0;
    int cy = 0;
    int points = 8;
    DWORD style = 0;
    DWORD exStyle = 0;
};

// A top-level dialog with the template's font and size, and a page (or a
// page area) that lives inside another dialog.
Frame TopLevelFrame(std::string_view caption, const DialogTemplate* dialog);
Frame ChildFrame(const DialogTemplate* dialog);

// Makes the window (not shown) and runs the host's initialize; nullptr on
// failure.
HWND MakeDialog(const Frame& frame, HWND parent, std::unique_ptr<DialogHost> host);
DialogHost* HostOf(HWND window);

// Shows `window` and runs a modal loop until EndModal; the owner is
// disabled meanwhile. Returns the result EndModal gave.
int RunModal(HWND window);
void EndModal(HWND window, int result);
// The innermost window RunModal is running, or nullptr.
HWND ActiveModal();

// Centres a top-level window over its owner, or on its screen.
void CenterWindow(HWND window);

}  // namespace dravik::ui::win32
