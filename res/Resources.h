#pragma once

#include "ui/DialogTemplate.h"

#include <span>

// Dravik's resources: dialog templates, strings, the icon and the title
// picture, by their fixed numbers.
namespace dravik::res {

// Resource numbers.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_README = 103;
inline constexpr int IDS_KNOWN_BUGS = 104;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDB_TITLE = 129;
// The title picture at twice its density: a resource of dravik.exe only (Qt
// finds it beside the 1x image by its name).
inline constexpr int IDB_TITLE_2X = 130;
inline constexpr int IDD_DRAVIK_DIALOG = 132;
inline constexpr int IDD_STATS_PERKS = 133;
inline constexpr int IDD_SKILLS_TRAITS = 135;
inline constexpr int IDD_KILLS = 136;
inline constexpr int IDD_RESISTANCES = 146;

// Command of the system-menu item that opens the About box.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Controls of the picker and the About box.
inline constexpr int IDC_ABOUT = 3;
inline constexpr int IDC_TITLE_PICTURE = 1003;
inline constexpr int IDC_SAVEGAME_LIST = 1004;
inline constexpr int IDC_README = 1185;
inline constexpr int IDC_GAME_PATH = 1186;
inline constexpr int IDC_CHANGE_PATH = 1187;

// The tables the application registers with the dialog layer at start-up
// (dravik::ui::SetResourceTables).
const ui::ResourceTables& Tables();

// The template with this number, or nullptr.
const ui::DialogTemplate* FindDialogTemplate(int id);

// The string with this number (UTF-8), or nullptr.
const char* FindString(int id);

// The Qt resource files of an icon or a bitmap, one per image size, the
// resource's own size first (on Windows, the executable's resources: the
// icon's one holds every size, the bitmap comes at 1x and 2x); empty when
// there is no such resource.
std::span<const char* const> ImageFiles(int id);

}  // namespace dravik::res
