// Builds a window's controls from its template: one Win32 control per
// entry, in template order (which is the tab order), placed in dialog units
// converted by the window's own font.

#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "ui/Wnd.h"
#include "ui/win32/Accessibility.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Edit.h"
#include "ui/win32/ListView.h"
#include "ui/win32/Native.h"

#include <commctrl.h>

namespace dravik::ui::win32 {

namespace {

// Turns each template entry into a child window and, for entries with an id of their own, a layer
// object registered with the owner. BuildControls drives it: KindOf picks the window class, the
// class's own styles and an unattached layer object, while CommonStyle and BorderStyle add what
// doesn't depend on the class. Once the window exists it gets the font, its special handling and
// its picture, and only then is the object attached and handed over. The parent must already have
// its font, since both the scaling and the controls use it.
bool Has(const ControlTemplate& control, std::uint32_t style) {
    return (control.style & style) != 0;
}

// What a control is made as.
struct Kind {
    const wchar_t* className;
    DWORD style = 0;
    DWORD exStyle = 0;
    // Made before the window exists; it stays unattached, and is destroyed with this Kind, when
    // creation fails or the entry has the shared static id.
    std::unique_ptr<CWnd> handle;
};

Kind EditKind(const ControlTemplate& c) {
    DWORD style = 0;
    style |= Has(c, kMultiLine) ? ES_MULTILINE | ES_AUTOVSCROLL : 0;
    style |= Has(c, kReadOnly) ? ES_READONLY : 0;
    style |= Has(c, kAutoHScroll) ? ES_AUTOHSCROLL : 0;
    style |= Has(c, kNumber) ? ES_NUMBER : 0;
    return {WC_EDITW, style, 0, std::make_unique<CEdit>()};
}

Kind LabelKind(const ControlTemplate& c) {
    // Right alignment wins when both flags are set; with neither, the label is left-aligned.
    const DWORD align = Has(c, kAlignRight) ? SS_RIGHT : Has(c, kAlignCenter) ? SS_CENTER : SS_LEFT;
    return {WC_STATICW, align, 0, std::make_unique<CStatic>()};
}

Kind ListViewKind(const ControlTemplate& c) {
    DWORD style = Has(c, kReport) ? LVS_REPORT : LVS_LIST;
    style |= Has(c, kSingleSel) ? LVS_SINGLESEL : 0;
    style |= Has(c, kShowSelAlways) ? LVS_SHOWSELALWAYS : 0;
    return {WC_LISTVIEWW, style, 0, std::make_unique<CListCtrl>()};
}

Kind ListBoxKind(const ControlTemplate& c) {
    DWORD style = LBS_HASSTRINGS;
    style |= Has(c, kSort) ? LBS_SORT : 0;
    // Without LBS_NOTIFY the list box sends no LBN_SELCHANGE, so RouteCommand would have no
    // selection change to pass on.
    style |= Has(c, kNotify) ? LBS_NOTIFY : 0;
    style |= Has(c, kNoIntegralHeight) ? LBS_NOINTEGRALHEIGHT : 0;
    return {WC_LISTBOXW, style, 0, std::make_unique<CListBox>()};
}

Kind ComboBoxKind(const ControlTemplate& c) {
    DWORD style = CBS_HASSTRINGS | WS_VSCROLL;
    style |= Has(c, kDropDownList) ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
    style |= Has(c, kSort) ? CBS_SORT : 0;
    return {WC_COMBOBOXW, style, 0, std::make_unique<CComboBox>()};
}

Kind UpDownKind(const ControlTemplate& c) {
    DWORD style = 0;
    // An auto-buddy control takes the window just before it in z-order, so the template must list
    // the edit directly before its up-down.
    style |= Has(c, kAutoBuddy) ? UDS_AUTOBUDDY : 0;
    // StepUpDown tests this style too: only with it does a step read and rewrite the buddy's
    // number.
    style |= Has(c, kSetBuddyInt) ? UDS_SETBUDDYINT : 0;
    style |= Has(c, kAlignBuddyRight) ? UDS_ALIGNRIGHT : 0;
    style |= Has(c, kArrowKeys) ? UDS_ARROWKEYS : 0;
    style |= Has(c, kNoThousands) ? UDS_NOTHOUSANDS : 0;
    return {UPDOWN_CLASSW, style, 0, std::make_unique<CSpinButtonCtrl>()};
}

Kind KindOf(const ControlTemplate& c) {
    switch (c.kind) {
        case ControlKind::PushButton:
            return {WC_BUTTONW, BS_PUSHBUTTON, 0, std::make_unique<CButton>()};
        case ControlKind::DefPushButton:
            return {WC_BUTTONW, BS_DEFPUSHBUTTON, 0, std::make_unique<CButton>()};
        case ControlKind::CheckBox:
            // Three-state so that "indeterminate" can be shown; the dialog
            // window turns a click into check or uncheck (Routing.cpp).
            return {WC_BUTTONW, BS_3STATE, 0, std::make_unique<CButton>()};
        case ControlKind::GroupBox:
            return {WC_BUTTONW, BS_GROUPBOX, 0, std::make_unique<CButton>()};
        case ControlKind::Label:
            return LabelKind(c);
        case ControlKind::Edit:
            return EditKind(c);
        case ControlKind::ListView:
            return ListViewKind(c);
        case ControlKind::ListBox:
            return ListBoxKind(c);
        case ControlKind::ComboBox:
            return ComboBoxKind(c);
        case ControlKind::UpDown:
            return UpDownKind(c);
        case ControlKind::Icon:
            return {WC_STATICW, SS_ICON | SS_REALSIZEIMAGE, 0, std::make_unique<CStatic>()};
        case ControlKind::Bitmap:
            return {WC_STATICW, SS_BITMAP | SS_CENTERIMAGE, 0, std::make_unique<CStatic>()};
    }
    // Reached only by a value that matches no case above; it becomes a plain static control.
    return {WC_STATICW, 0, 0, std::make_unique<CStatic>()};
}

// The styles every kind shares.
DWORD CommonStyle(const ControlTemplate& c) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    style |= Has(c, kTabStop) ? WS_TABSTOP : 0;
    style |= Has(c, kDisabled) ? WS_DISABLED : 0;
    style |= Has(c, kVScroll) ? WS_VSCROLL : 0;
    style |= Has(c, kHScroll) ? WS_HSCROLL : 0;
    return style;
}

DWORD BorderStyle(const ControlTemplate& c) {
    // Only these three kinds get the sunken edge; kBorder on any other kind, a combo box for
    // instance, has no effect here.
    const bool sunken = c.kind == ControlKind::Edit || c.kind == ControlKind::ListView ||
                        c.kind == ControlKind::ListBox;
    return Has(c, kBorder) && sunken ? WS_EX_CLIENTEDGE : 0;
}

// Pictures come from the executable's resources under the template's
// number, at the window's DPI: the icon at the system's icon size, the
// bitmap at its size scaled, centred (Dpi.h).
void LoadPicture(HWND control, const ControlTemplate& c) {
    if (c.kind == ControlKind::Icon || c.kind == ControlKind::Bitmap) {
        ShowPicture(control, c.resource, c.kind == ControlKind::Icon);
    }
}

}  // namespace

}  // namespace dravik::ui::win32

void dravik::ui::BuildControls(CWnd& owner, WindowHandle handle, const DialogTemplate& dialog) {
    using namespace dravik::ui::win32;
    const HWND window = HwndOf(handle);
    const auto font = static_cast<WPARAM>(::SendMessageW(window, WM_GETFONT, 0, 0));
    for (const ControlTemplate& control : dialog.controls) {
        // Both corners are converted, not position and size. With base units of 8 by 16, x 7 and
        // cx 50 give edges 7 and 57, which become 14 and 114 pixels, so the control is 100 wide.
        RECT rect{control.x, control.y, control.x + control.cx, control.y + control.cy};
        ::MapDialogRect(window, &rect);
        Kind kind = KindOf(control);
        const std::wstring text = control.text ? Wide(control.text) : std::wstring();
        // The id is cut to 16 bits because WM_COMMAND carries no more than that, while
        // RegisterControl below gets the template's full id.
        const HWND made =
            ::CreateWindowExW(kind.exStyle | BorderStyle(control), kind.className, text.c_str(),
                              CommonStyle(control) | kind.style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id & 0xFFFF)),
                              ::GetModuleHandleW(nullptr), nullptr);
        // One failed control doesn't stop the rest; its id is simply never registered with the
        // owner.
        if (!made) {
            continue;
        }
        ::SendMessageW(made, WM_SETFONT, font, FALSE);
        // The first LVS_EX_FULLROWSELECT is the mask and the second the value, so other extended
        // styles keep their state.
        if (control.kind == ControlKind::ListView) {
            ::SendMessageW(made, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                           LVS_EX_FULLROWSELECT);
            FocusRowOnArrival(made);
        }
        // ES_NUMBER blocks typed non-digits but not pasted ones, hence the extra step.
        if (control.kind == ControlKind::Edit && Has(control, kNumber)) {
            RefuseNonDigitPaste(made);
        }
        LoadPicture(made, control);
        // The index comes from the entry's address within the array, so the loop variable must
        // stay a reference; a copy would give a meaningless number.
        NameForAssistiveTechnology(made, dialog,
                                   static_cast<std::size_t>(&control - dialog.controls.data()));
        // Entries with the static id share it, so they can't be looked up by it; their window
        // stays and only the layer object is dropped.
        if (control.id != kIdStatic) {
            // Attach comes first because the move on the next line leaves kind.handle null.
            kind.handle->Attach(HandleOf(made));
            owner.RegisterControl(control.id, std::move(kind.handle));
        }
    }
}
