#pragma once

#include <cstdint>

// The few scalar types and constants the dialog layer's operations use. The
// names are the ones the application classes are written against; the values
// are our own.

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using UINT = unsigned int;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Results of DoModal and the ids of the standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP = 9;
inline constexpr int ID_APPLY_NOW = 0x3021;
inline constexpr int IDC_STATIC = -1;

// Error results of list and combo box operations.
inline constexpr int LB_ERR = -1;
inline constexpr int CB_ERR = -1;

// Notification codes a control sends to the window that owns it.
enum : UINT {
    BN_CLICKED = 1,
    EN_CHANGE,
    LBN_SELCHANGE,
    LBN_DBLCLK,
    CBN_SELCHANGE,
    NM_CLICK,
    NM_DBLCLK,
};

// The header every notification with a result carries.
class QWidget;
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};

// Flags of GetSystemMenu()->AppendMenu.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// Flags of CListCtrl.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr UINT LVNI_ALL = 0;
inline constexpr UINT LVNI_SELECTED = 2;
inline constexpr UINT LVIS_SELECTED = 2;
inline constexpr UINT LVIS_FOCUSED = 1;

// Flags of a property page's descriptor.
inline constexpr unsigned PSP_HASHELP = 0x0020;
