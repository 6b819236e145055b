#pragma once

#include "ui/win32/Native.h"

// The scale a window is shown at. The manifest declares per-monitor DPI
// awareness, so Windows stretches nothing for the program: the dialog font
// comes at the monitor's scale, and every size in pixels the program sets
// itself (list columns, pictures, the tabs' padding) is written for 96 DPI
// (100 %) and scaled here to the window's DPI. When a window moves to a
// monitor of another scale, Rescale makes it over at the new one.
namespace dravik::ui::win32 {

inline constexpr UINT kBaseDpi = 96;

// The DPI `window` is shown at: the one its top-level window was last made
// over for (Rescale), or else the system's for the window.
UINT DpiOf(HWND window);
// `pixels` at 96 DPI, at `dpi`.
int Scaled(int pixels, UINT dpi);
// GetSystemMetrics at `dpi`.
int SystemMetricAt(int index, UINT dpi);

// Keeps Windows from rescaling the dialog on its own when its DPI changes:
// Rescale does it, for what Windows knows nothing of too.
void LeaveScalingToUs(HWND dialog);

// Gives the tab control its room around each label at `dpi`.
void PadTabs(HWND tabs, UINT dpi);

// Marks a static control as showing the picture `resource` (an icon or a
// bitmap of the executable) and shows it at the control's DPI; Rescale
// shows it again at a new DPI.
void ShowPicture(HWND control, int resource, bool icon);
// Gives the window its big or small icon, the icon `resource` at the size
// for its DPI; Rescale gives it both again at a new DPI.
void ShowWindowIcon(HWND window, int resource, bool big);
// The icon `resource` at `size` pixels square, kept for the process's life.
HICON IconAt(int resource, int size);

// WM_DPICHANGED of the top-level `window`: it and every window inside it
// (pages and page areas, controls) are scaled from their DPI to `dpi`:
// places and sizes, fonts, pictures, list columns, the tabs' padding; then
// it takes the place and size Windows suggests.
void Rescale(HWND window, UINT dpi, const RECT& suggested);

}  // namespace dravik::ui::win32
