// The test driver on Win32: the messages the keyboard and the mouse would
// send, through the dialog manager as the modal loop routes them.

#include "tests/ui/Driver.h"

#include "ui/PropertySheet.h"
#include "ui/win32/DialogWindow.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Native.h"
#include <gtest/gtest.h>

#include <cctype>
#include <commctrl.h>
#include <map>

namespace dravik::test {

namespace {

using ui::win32::HandleOf;
using ui::win32::HwndOf;

// TabsOf looks the tab control up by this id, so it has to match the one the sheet creates it
// with.
constexpr int kTabsId = 0x3020;  // the property sheet's tab control

// One message as the modal loop handles it: the window's own key handling
// first (a sheet's Ctrl+Tab), then the dialog manager, then the window.
void Route(MSG msg) {
    // IsDialogMessageW works on the dialog, not the control, so the control's top-level ancestor
    // is looked up. A message without a window, such as a tick of a WhenModalShows timer, has no
    // root and goes straight to dispatch.
    const HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root) {
        const ui::win32::DialogHost* host = ui::win32::HostOf(root);
        // Not every root has a host, and a host need not set the hook. When the hook returns true
        // the message is used up and must not reach the dialog manager as well.
        if (host && host->preTranslate && host->preTranslate(msg)) {
            return;
        }
        // When this returns true the dialog manager has already translated and dispatched the
        // message; going on would deliver it twice.
        if (::IsDialogMessageW(root, &msg)) {
            return;
        }
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

// Runs what is queued for this thread.
void Pump() {
    // Ends once the queue is empty and does not wait for more. Timer ticks are taken from the
    // queue too, so Poll can run from in here.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Route(msg);
    }
}

// Holds Ctrl down in the thread's keyboard state while in scope.
class ControlHeld {
public:
    // With `held` false neither the constructor nor the destructor touches the keyboard, so
    // KeyStroke can create one for every key.
    explicit ControlHeld(bool held) : m_held(held) {
        if (m_held) {
            ::GetKeyboardState(m_saved);
            // Starts from the present state, so that only Ctrl changes and other keys stay as they
            // are.
            BYTE state[256];
            ::GetKeyboardState(state);
            // The high bit, 0x80, marks a key as down. Both entries are set because a program may
            // ask for Ctrl in general or for the left one.
            state[VK_CONTROL] = 0x80;
            state[VK_LCONTROL] = 0x80;
            ::SetKeyboardState(state);
        }
    }
    // Puts back the whole saved table, so Ctrl does not stay down for the keys that follow.
    ~ControlHeld() {
        if (m_held) {
            ::SetKeyboardState(m_saved);
        }
    }
    // A copy would restore the saved state a second time, at a moment of its own.
    ControlHeld(const ControlHeld&) = delete;
    ControlHeld& operator=(const ControlHeld&) = delete;

private:
    bool m_held;
    // Holds the keyboard state from before, and is filled and read only when m_held is true.
    BYTE m_saved[256] = {};
};

// One key down and up, each followed by a pump. `held` lives to the end of the function, so Ctrl
// is down for both messages and for what they queue.
void KeyStroke(HWND control, UINT vk, bool ctrl) {
    const ControlHeld held(ctrl);
    // The scan code belongs in bits 16 to 23 of lParam, and the low word is the repeat count. For
    // Tab, scan code 0x0F, key down carries 0x000F0001.
    const auto scan = static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    Route(MSG{control, WM_KEYDOWN, vk, 1 | scan, 0, {}});
    // TranslateMessage posts the character of a key down as a separate message; it has to arrive
    // before the key goes up.
    Pump();
    // The key down may have moved the focus, as Tab does, and a real release goes to the window
    // that has the focus by then. 0xC0000000 sets bits 30 and 31: the key was down and is now
    // released.
    Route(MSG{::GetFocus() ? ::GetFocus() : control,
              WM_KEYUP,
              vk,
              1 | scan | static_cast<LPARAM>(0xC0000000u),
              0,
              {}});
    Pump();
}

// Gives the key alone: Tab and ControlTab both become VK_TAB, and the caller has to tell KeyStroke
// about Ctrl. Press handles SelectAll before it gets here.
UINT VirtualKey(Key key) {
    switch (key) {
        case Key::Return:
            return VK_RETURN;
        case Key::Escape:
            return VK_ESCAPE;
        case Key::Tab:
        case Key::ControlTab:
            return VK_TAB;
        case Key::Left:
            return VK_LEFT;
        case Key::Right:
            return VK_RIGHT;
        case Key::Up:
            return VK_UP;
        case Key::Down:
            return VK_DOWN;
        case Key::Home:
            return VK_HOME;
        case Key::End:
            return VK_END;
        case Key::Space:
            return VK_SPACE;
        case Key::Backspace:
            return VK_BACK;
        case Key::Delete:
            return VK_DELETE;
        case Key::SelectAll:
            return 'A';
        case Key::ControlSpace:
            return VK_SPACE;
    }
    // Reached only by a value outside the cases; 0 is no virtual key.
    return 0;
}

// A press and release of the left button at a point of the window's client
// area.
void ClickAt(HWND window, POINT at) {
    // The low word is x and the high word y, both in client coordinates. SendMessageW returns only
    // when the window has handled the message, so down is finished before up, and the pump then
    // runs whatever the click posted.
    const LPARAM where = MAKELPARAM(at.x, at.y);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::SendMessageW(window, WM_LBUTTONUP, 0, where);
    Pump();
}

// Looks among the direct children of the sheet's window and reports a missing control itself, so
// the callers only choose what to return for null.
HWND TabsOf(const CPropertySheet& sheet) {
    const HWND tabs = ::GetDlgItem(HwndOf(sheet.GetSafeHwnd()), kTabsId);
    if (!tabs) {
        ADD_FAILURE() << "the sheet shows no tabs";
    }
    return tabs;
}

}  // namespace

// Focuses the window, then sends the key through the dialog manager, which may use it itself, as
// with Return or Escape. With no window the failure does not stop the test, so the function
// returns on its own.
void Press(ui::WindowHandle control, Key key) {
    const HWND window = HwndOf(control);
    if (!window) {
        ADD_FAILURE() << "no window to press a key in";
        return;
    }
    ::SetFocus(window);
    if (key == Key::SelectAll) {
        // What Ctrl+A does in an edit; the classic edit control leaves it to
        // the program.
        ::SendMessageW(window, EM_SETSEL, 0, -1);
        return;
    }
    // The two chords that need Ctrl held. A new one has to be added here as well as in VirtualKey.
    KeyStroke(window, VirtualKey(key), key == Key::ControlTab || key == Key::ControlSpace);
}

void PressMnemonic(ui::WindowHandle control, char letter) {
    const HWND window = HwndOf(control);
    if (!window) {
        ADD_FAILURE() << "no window to press a key in";
        return;
    }
    ::SetFocus(window);
    // The dialog manager finds the control by the character Alt makes.
    constexpr LPARAM kAltHeld = LPARAM(1) << 29;
    // tolower is undefined for negative values, which a plain char can have, hence the cast to
    // unsigned char. 'O' and 'o' both arrive as 'o'.
    const auto character = static_cast<WPARAM>(std::tolower(static_cast<unsigned char>(letter)));
    // Bit 29 of lParam says that Alt is down. The character message is sent by itself, without the
    // key down and up that would come around it.
    Route(MSG{window, WM_SYSCHAR, character, 1 | kAltHeld, 0, {}});
    Pump();
}

// Text goes in at the edit's cursor or over its selection; what is there is not cleared first.
void Type(ui::WindowHandle edit, std::string_view text) {
    const HWND window = HwndOf(edit);
    if (!window) {
        ADD_FAILURE() << "no edit to type into";
        return;
    }
    ::SetFocus(window);
    // The loop runs over UTF-16 units and not UTF-8 bytes, so 'é' is one message although it is
    // two bytes in `text`.
    for (const wchar_t c : ui::win32::Wide(text)) {
        // WM_CHAR carries the finished character, so neither the keyboard layout nor a held key
        // has a say in it.
        Route(MSG{window, WM_CHAR, c, 1, 0, {}});
        Pump();
    }
}

void Click(ui::WindowHandle control) {
    const HWND window = HwndOf(control);
    if (!window) {
        ADD_FAILURE() << "no control to click";
        return;
    }
    // A client rectangle starts at (0, 0), so `right` and `bottom` below are the width and the
    // height.
    RECT client;
    ::GetClientRect(window, &client);
    // A check box on its box, where a user aims; anything else in its middle.
    const LONG style = ::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    // The class has to be checked as well: the low style bits mean a button type only for a
    // button, and another class may use the same bits for something else.
    const bool box = ui::win32::IsClass(window, WC_BUTTONW) &&
                     (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX || style == BS_AUTO3STATE ||
                      style == BS_3STATE);
    // A check box 16 pixels high is clicked at (8, 8) whatever its width; a button of 80 by 24 at
    // (40, 12).
    const POINT at = box ? POINT{client.bottom / 2, client.bottom / 2}
                         : POINT{client.right / 2, client.bottom / 2};
    ClickAt(window, at);
}

// Two pixels in from the right edge: a control 100 wide and 20 high is clicked at (98, 10). With
// no window nothing happens and no failure is added.
void ClickNearRightEnd(ui::WindowHandle control) {
    const HWND window = HwndOf(control);
    RECT client;
    if (window && ::GetClientRect(window, &client)) {
        ClickAt(window, POINT{client.right - 2, client.bottom / 2});
    }
}

void ClickRow(ui::WindowHandle listBox, int row) {
    const HWND window = HwndOf(listBox);
    RECT item{};
    // The list box answers LB_ERR for a row it does not have. The window is tested first, so no
    // message goes to a null handle.
    if (!window || ::SendMessageW(window, LB_GETITEMRECT, static_cast<WPARAM>(row),
                                  reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        ADD_FAILURE() << "no list row " << row << " to click";
        return;
    }
    // The item's rectangle is in the list box's client coordinates, as ClickAt needs; a row
    // scrolled out of view would give a point outside the client area.
    ClickAt(window, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

// Sends what a real double click consists of: a full first click, then the double-click message in
// place of the second button down, then the last button up.
void DoubleClickRow(ui::WindowHandle listView, int row) {
    const HWND window = HwndOf(listView);
    RECT item{};
    // LVM_GETITEMRECT reads `left` as input, the part of the item that is wanted, and then
    // overwrites it with the result. It must be set before the message is sent.
    item.left = LVIR_BOUNDS;
    if (!window || !::SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(&item))) {
        ADD_FAILURE() << "no list view row " << row << " to double-click";
        return;
    }
    // The first column's middle: the row's label, where a click selects it.
    const LPARAM where = MAKELPARAM(item.left + 8, (item.top + item.bottom) / 2);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::SendMessageW(window, WM_LBUTTONUP, 0, where);
    ::SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    ::SendMessageW(window, WM_LBUTTONUP, 0, where);
    Pump();
}

// The two arrows are parts of one window, not children, so the height of the click decides which
// one is hit.
void ClickArrow(ui::WindowHandle upDown, Arrow arrow) {
    const HWND window = HwndOf(upDown);
    RECT client;
    if (!window || !::GetClientRect(window, &client)) {
        ADD_FAILURE() << "no up-down arrow to click";
        return;
    }
    // The middle of the upper or the lower half: in a control 24 pixels high, Up is clicked at y =
    // 6 and Down at y = 18.
    const LONG y = arrow == Arrow::Up ? client.bottom / 4 : client.bottom * 3 / 4;
    ClickAt(window, POINT{client.right / 2, y});
}

void ClickTab(const CPropertySheet& sheet, int index) {
    if (const HWND tabs = TabsOf(sheet)) {
        // Filled in the tab control's client coordinates, the ones ClickAt works in.
        RECT item{};
        ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&item));
        ClickAt(tabs, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }
}

// Goes through Press, so the tab control gets the focus before the key.
void PressOnTabs(const CPropertySheet& sheet, Key key) {
    if (const HWND tabs = TabsOf(sheet)) {
        Press(HandleOf(tabs), key);
    }
}

ui::WindowHandle TabStrip(const CPropertySheet& sheet) {
    return HandleOf(TabsOf(sheet));
}

int TabCount(const CPropertySheet& sheet) {
    const HWND tabs = TabsOf(sheet);
    return tabs ? static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

// Empty without a tab control, after TabsOf has failed the test.
std::string TabText(const CPropertySheet& sheet, int index) {
    const HWND tabs = TabsOf(sheet);
    if (!tabs) {
        return {};
    }
    // Zeroed, and one character longer than the control is told, so the text is always terminated.
    // Longer texts are cut.
    wchar_t text[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 255;
    ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return ui::win32::Utf8(text);
}

// -1 stands for a missing tab control and also, as the control itself answers, for no selected
// tab.
int CurrentTab(const CPropertySheet& sheet) {
    const HWND tabs = TabsOf(sheet);
    return tabs ? static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

// Sends the command that the title bar's close button and Alt+F4 lead to, so the window takes its
// usual way out and may refuse. The pump handles what closing has queued.
void CloseWindow(ui::WindowHandle window) {
    if (const HWND hwnd = HwndOf(window)) {
        ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }
}

Box Geometry(ui::WindowHandle control) {
    const HWND window = HwndOf(control);
    RECT r;
    // GetWindowRect gives screen coordinates of the whole window, borders included; the mapping
    // below turns both corners into the parent's client coordinates.
    if (!window || !::GetWindowRect(window, &r)) {
        return {};
    }
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    // With the parent's client area at (100, 200) on the screen, a control from (110, 220) to
    // (150, 240) gives left 10, top 20, width 40 and height 20.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// GetFocus knows only this thread's windows; it is null when the focus is in another thread or
// program.
ui::WindowHandle Focused() {
    return HandleOf(::GetFocus());
}

// The controls draw their focus rectangle unless the window's state hides
// focus cues (until a key moves the focus); a tab control's on its focused
// tab, a list view's on its focused row.
bool ShowsFocusCue(ui::WindowHandle control) {
    const HWND window = HwndOf(control);
    // WM_QUERYUISTATE returns what the window hides at present. UISF_HIDEFOCUS is one bit among
    // several, so it is masked out and not compared.
    if (!window || ::GetFocus() != window ||
        (::SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        return false;
    }
    // The focused tab can differ from the selected one, so TCM_GETCURFOCUS is asked and not
    // TCM_GETCURSEL.
    if (ui::win32::IsClass(window, WC_TABCONTROLW)) {
        return ::SendMessageW(window, TCM_GETCURFOCUS, 0, 0) >= 0;
    }
    // Starting from -1 searches from the first row on; the answer is -1 when no row has the focus.
    if (ui::win32::IsClass(window, WC_LISTVIEWW)) {
        return ::SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) >= 0;
    }
    return true;
}

// Tests this window's own state only: a control on a disabled parent still counts as enabled.
bool IsEnabled(ui::WindowHandle window) {
    const HWND hwnd = HwndOf(window);
    return hwnd && ::IsWindowEnabled(hwnd);
}

// IsWindowVisible also needs every parent to be visible, so a control on a hidden page gives
// false. A window covered by another still counts as visible.
bool IsVisible(ui::WindowHandle window) {
    const HWND hwnd = HwndOf(window);
    return hwnd && ::IsWindowVisible(hwnd);
}

std::string SelectedText(ui::WindowHandle edit) {
    const HWND window = HwndOf(edit);
    if (!window) {
        return {};
    }
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // EM_GETSEL counts in UTF-16 units, so the text is widened before it is cut. In "é1" the digit
    // is at offset 1 here but at byte 2 in UTF-8.
    const std::wstring text = ui::win32::Wide(ui::win32::WindowText(window));
    // Equal offsets mean a cursor without a selection. An `end` past the text is turned away too,
    // so substr stays within range.
    if (start >= end || end > text.size()) {
        return {};
    }
    return ui::win32::Utf8(std::wstring_view(text).substr(start, end - start));
}

std::string ColumnHeading(ui::WindowHandle listView, int column) {
    const HWND window = HwndOf(listView);
    wchar_t text[256] = {};
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT;
    item.pszText = text;
    item.cchTextMax = 255;
    // The message fails for a column the view does not have, and the result is then an empty
    // string.
    if (!window || !::SendMessageW(window, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                                   reinterpret_cast<LPARAM>(&item))) {
        return {};
    }
    return ui::win32::Utf8(text);
}

// The row with the focus, which need not be selected; -1 without one or without a window.
int FocusedRow(ui::WindowHandle listView) {
    const HWND window = HwndOf(listView);
    return window ? static_cast<int>(::SendMessageW(window, LVM_GETNEXTITEM,
                                                    static_cast<WPARAM>(-1), LVNI_FOCUSED))
                  : -1;
}

std::string Title(ui::WindowHandle window) {
    const HWND hwnd = HwndOf(window);
    return hwnd ? ui::win32::WindowText(hwnd) : std::string();
}

// Asks for the owner and not the parent, so a child control, which has a parent but no owner, does
// not give its dialog here.
ui::WindowHandle Owner(ui::WindowHandle window) {
    const HWND hwnd = HwndOf(window);
    return hwnd ? HandleOf(::GetWindow(hwnd, GW_OWNER)) : nullptr;
}

ui::WindowHandle ActiveWindow() {
    return HandleOf(::GetActiveWindow());
}

namespace {

// Carries the wanted id into MatchId and the window out of it, since an enumeration callback gets
// a single LPARAM.
struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM search) {
    auto* wanted = reinterpret_cast<ControlSearch*>(search);
    if (::GetDlgCtrlID(child) == wanted->id) {
        wanted->found = child;
        // FALSE ends the enumeration, so the first match stays in `found`.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// Looks in two steps: GetDlgItem sees the direct children only, then EnumChildWindows goes through
// all descendants, such as the controls on a sheet's page.
ui::WindowHandle ControlIn(ui::WindowHandle window, int id) {
    const HWND hwnd = HwndOf(window);
    if (!hwnd) {
        return nullptr;
    }
    // The window's own control first: a page's control may share an id with
    // the sheet's buttons only by mistake, but the sheet's own comes first.
    if (const HWND own = ::GetDlgItem(hwnd, id)) {
        return HandleOf(own);
    }
    // `found` stays null when no descendant has the id.
    ControlSearch search{id, nullptr};
    ::EnumChildWindows(hwnd, MatchId, reinterpret_cast<LPARAM>(&search));
    return HandleOf(search.found);
}

std::string MessageText(ui::WindowHandle box) {
    constexpr int kMessageTextId = 0xFFFF;  // the message box's text label
    const HWND hwnd = HwndOf(box);
    // A window without such a label, or no window at all, leads to the empty string.
    const HWND text = hwnd ? ::GetDlgItem(hwnd, kMessageTextId) : nullptr;
    return text ? ui::win32::WindowText(text) : std::string();
}

std::vector<std::string> SystemMenuItems(ui::WindowHandle window) {
    std::vector<std::string> items;
    const HWND hwnd = HwndOf(window);
    // FALSE asks for the window's own copy of the menu, with the items the program added; TRUE
    // would reset it to the standard one.
    const HMENU menu = hwnd ? ::GetSystemMenu(hwnd, FALSE) : nullptr;
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        // Zeroed for each item: a separator has no text and stays an empty string. Every position
        // thus has its entry, and an index into the result fits ChooseSystemMenuItem.
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 255, MF_BYPOSITION);
        items.push_back(ui::win32::Utf8(text));
    }
    return items;
}

void ChooseSystemMenuItem(ui::WindowHandle window, int index) {
    const HWND hwnd = HwndOf(window);
    const HMENU menu = hwnd ? ::GetSystemMenu(hwnd, FALSE) : nullptr;
    // GetMenuItemID answers -1 for a position that does not exist and for an item that opens a
    // submenu. A missing menu is given the same value, so one test covers them all.
    const UINT id = menu ? ::GetMenuItemID(menu, index) : static_cast<UINT>(-1);
    if (id == static_cast<UINT>(-1)) {
        ADD_FAILURE() << "no system menu item " << index;
        return;
    }
    ::SendMessageW(hwnd, WM_SYSCOMMAND, id, 0);
    Pump();
}

namespace {

// The room a list's cell or heading and a tab leave at each side of their
// text, in pixels at 100 %: without it the text touches the edge or ends
// in "...".
constexpr int kSideRoom = 4;

// How wide `text` is in the control's own font.
int TextWidth(HWND control, const std::wstring& text) {
    const HDC dc = ::GetDC(control);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null when no font was set for the control, and a stock font is measured
    // with then. The old font is kept because it has to be selected back before the device context
    // is released.
    const HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return size.cx;
}

// A text shown in `width` pixels of `control` with room at each side.
Label Roomy(HWND control, const std::wstring& text, int width) {
    // The room is given for 100 %, so it is scaled to the control's DPI before it is compared with
    // real pixels. At 100 % it is 2 * 4 = 8, and a text of 52 pixels needs a width of 60.
    const int room = 2 * ui::win32::Scaled(kSideRoom, ui::win32::DpiOf(control));
    return {ui::win32::Utf8(text), TextWidth(control, text) + room <= width};
}

// A list view's headings and the texts of its rows, each in its column.
void CollectList(HWND list, std::vector<Label>& into) {
    // The headings belong to a separate header window with a font and item rectangles of its own.
    // A view without one counts no columns, and then its cells are not collected either.
    const auto header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns =
        header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Goes column by column, each heading followed by that column's cells from top to bottom.
    for (int column = 0; column < columns; ++column) {
        wchar_t text[256] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 255;
        RECT rect{};
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                       reinterpret_cast<LPARAM>(&item));
        ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                       reinterpret_cast<LPARAM>(&rect));
        // Measured in the header's font against the header's item; the cells below use the list's
        // font and the column's width. An empty heading is added too.
        into.push_back(Roomy(header, text, rect.right - rect.left));
        const int width = static_cast<int>(
            ::SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        for (int row = 0; row < rows; ++row) {
            wchar_t cell[256] = {};
            LVITEMW get{};
            // The message takes the row in wParam and the column from here; column 0 is the item's
            // own text.
            get.iSubItem = column;
            get.pszText = cell;
            get.cchTextMax = 255;
            ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&get));
            // An empty cell shows nothing that could be cut off, so it is left out.
            if (cell[0] != L'\0') {
                into.push_back(Roomy(list, cell, width));
            }
        }
    }
}

// Each tab's text is set against the width of that tab's own rectangle, so one narrow tab shows up
// by itself.
void CollectTabs(HWND tabs, std::vector<Label>& into) {
    const int count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 255;
        RECT rect{};
        ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        ::SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&rect));
        into.push_back(Roomy(tabs, text, rect.right - rect.left));
    }
}

// Called for each descendant window and sorts by class: statics give a label, list views and tab
// controls hand over to their collectors, and other classes add nothing.
BOOL CALLBACK CollectLabel(HWND child, LPARAM data) {
    auto& into = *reinterpret_cast<std::vector<Label>*>(data);
    // The type bits of a static control. They are read for every child but mean this only once the
    // class check has passed; bitmaps and icons have no text to show.
    const LONG kind = ::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
    if (ui::win32::IsClass(child, WC_STATICW) && kind != SS_BITMAP && kind != SS_ICON) {
        const std::string text = ui::win32::WindowText(child);
        if (!text.empty()) {
            // A label's text fits on its one line.
            RECT client;
            ::GetClientRect(child, &client);
            // The client area starts at 0, so `right` is its width. No side room is added: the
            // text may fill the label exactly.
            into.push_back({text, TextWidth(child, ui::win32::Wide(text)) <= client.right});
        }
    } else if (ui::win32::IsClass(child, WC_LISTVIEWW)) {
        CollectList(child, into);
    } else if (ui::win32::IsClass(child, WC_TABCONTROLW)) {
        CollectTabs(child, into);
    }
    // TRUE keeps the enumeration going. EnumChildWindows visits nested windows by itself, so there
    // is no recursion here.
    return TRUE;
}

}  // namespace

std::vector<Label> Labels(ui::WindowHandle window) {
    std::vector<Label> labels;
    // The enumeration is over before the call returns, so the callback can safely be handed the
    // address of a local vector.
    if (const HWND hwnd = HwndOf(window)) {
        ::EnumChildWindows(hwnd, CollectLabel, reinterpret_cast<LPARAM>(&labels));
    }
    return labels;
}

bool WaitCursorShown() {
    // The system's own cursors are shared: loading IDC_WAIT again gives the same handle, so
    // comparing handles is enough and nothing has to be freed.
    return ::GetCursor() == ::LoadCursorW(nullptr, IDC_WAIT);
}

// Checks at least once, even with a timeout of 0, and pumps before each check so that queued
// messages can make `done` true.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    for (int waited = 0;; waited += 10) {
        Pump();
        if (done()) {
            return true;
        }
        // Only the sleeps count towards the timeout, not the time spent pumping. With 25 the
        // checks come at 0, 10, 20 and 30, and the fourth gives up.
        if (waited >= timeoutMs) {
            return false;
        }
        ::Sleep(10);
    }
}

bool ShowActive(ui::WindowHandle window) {
    const HWND hwnd = HwndOf(window);
    if (!hwnd) {
        return false;
    }
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetForegroundWindow(hwnd);
    ::SetActiveWindow(hwnd);
    // Showing and activating queue messages; they are handled before the result is read. There is
    // no waiting here: the answer is whether the window is active right now.
    Pump();
    return ::GetActiveWindow() == hwnd;
}

void ProcessEvents() {
    Pump();
}

namespace {

// What each WhenModalShows timer waits for.
struct ModalWait {
    std::function<void(ui::WindowHandle)> action;
    // The layer's modal window that was already open when the wait began; NewModal passes it over.
    HWND before = nullptr;
    // Counted down by Poll at each tick; at 0 or below the wait has failed.
    int left = 0;  // milliseconds
};

// Keyed by timer id, because a timer callback gets nothing else to find its wait by. Several waits
// can run side by side.
std::map<UINT_PTR, ModalWait>& Waits() {
    static std::map<UINT_PTR, ModalWait> waits;
    return waits;
}

// Both the timer's interval and what Poll takes off `left` at each tick, so the two have to stay
// the same value.
constexpr UINT kPollMs = 10;

// A modal window that opened after `before`: one of the layer's, or a
// system dialog such as a message box, which runs its own loop and shows as
// the active window with an owner.
HWND NewModal(HWND before) {
    // The layer's own modal window is tried first; one that is not visible yet is left for a later
    // tick.
    const HWND modal = ui::win32::ActiveModal();
    if (modal && modal != before && ::IsWindowVisible(modal)) {
        return modal;
    }
    const HWND active = ::GetActiveWindow();
    // A system dialog is told by what it is not: it has no host of the layer. `active != modal`
    // keeps out a layer window that was just turned down above, and the owner keeps out a plain
    // main window.
    if (active && active != before && active != modal && !ui::win32::HostOf(active) &&
        ::GetWindow(active, GW_OWNER) && ::IsWindowVisible(active)) {
        return active;
    }
    return nullptr;
}

// The action has often closed the window already, so the handle may be dead or hidden by now; only
// a window still showing gets the close command.
void CloseModal(HWND window) {
    if (window && ::IsWindow(window) && ::IsWindowVisible(window)) {
        ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// Runs from whatever loop dispatches messages, a modal window's own loop included, which is how
// the action gets to run while the test's code is blocked in that loop.
void CALLBACK Poll(HWND, UINT, UINT_PTR id, DWORD) {
    const auto it = Waits().find(id);
    // KillTimer does not take back a tick already in the queue, so one can arrive after its wait
    // is gone.
    if (it == Waits().end()) {
        ::KillTimer(nullptr, id);
        return;
    }
    const HWND modal = NewModal(it->second.before);
    if (modal) {
        ::KillTimer(nullptr, id);
        // Taken out of the map before it runs: the action may pump messages or start another wait,
        // and this entry must not be found again or be in use while the map changes.
        const auto action = std::move(it->second.action);
        Waits().erase(it);
        action(HandleOf(modal));
        CloseModal(modal);
        return;
    }
    // Counts ticks, not the clock: 5000 ms is used up after 500 ticks, and late ticks stretch the
    // wait.
    it->second.left -= static_cast<int>(kPollMs);
    if (it->second.left <= 0) {
        ::KillTimer(nullptr, id);
        Waits().erase(it);
        ADD_FAILURE() << "no window appeared";
        // Close whatever could be waiting, so the test ends.
        for (HWND open = ui::win32::ActiveModal(); open && ::IsWindow(open);
             open = ui::win32::ActiveModal()) {
            // Remembered so that the test below can tell whether the close had any effect.
            const HWND was = open;
            CloseModal(open);
            Pump();
            // The window refused to close. It is hidden and the loop ends, since asking the same
            // window again would go on forever.
            if (ui::win32::ActiveModal() == was) {
                ::ShowWindow(was, SW_HIDE);
                break;
            }
        }
    }
}

}  // namespace

// Has to be called before the window opens, as the call that opens it does not return until it
// closes. With no window given, SetTimer picks a fresh id itself, so each call gets an entry of
// its own.
void WhenModalShows(std::function<void(ui::WindowHandle)> action, int timeoutMs) {
    const UINT_PTR id = ::SetTimer(nullptr, 0, kPollMs, Poll);
    if (id == 0) {
        ADD_FAILURE() << "no timer to wait for the window with";
        return;
    }
    // Storing the wait after starting the timer is early enough: Poll runs only when this thread
    // dispatches messages, and nothing here does.
    Waits()[id] = ModalWait{std::move(action), ui::win32::ActiveModal(), timeoutMs};
}

}  // namespace dravik::test
