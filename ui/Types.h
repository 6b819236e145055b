#pragma once

#include <cstdint>

// The constants and the notification header the dialog layer's operations
// use. The names are the ones the application classes are written against;
// the values are our own.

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
enum : unsigned {
    BN_CLICKED = 1,
    EN_CHANGE,
    LBN_SELCHANGE,
    NM_DBLCLK,
};

// The header every notification with a result carries.
class QWidget;
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    unsigned idFrom = 0;
    unsigned code = 0;
};

// Flags of GetSystemMenu()->AppendMenu.
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// Flags of CListCtrl.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr unsigned LVNI_SELECTED = 2;
inline constexpr unsigned LVIS_SELECTED = 2;
inline constexpr unsigned LVIS_FOCUSED = 1;

// Flags of a property page's descriptor.
inline constexpr unsigned PSP_HASHELP = 0x0020;
