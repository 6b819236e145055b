#pragma once

#include "character/CharacterTables.h"

#include <array>

// Control ids of the Kills page (template 136), shared by the template and
// the page.
namespace dravik::res {

// The edit and up-down control of one kill counter.
struct KillControls {
    int slot;  // in the kill table
    int edit;
    int upDown;
};

// In template order, which is slot order; slot 41 has no controls.
inline constexpr std::array<KillControls, kKillSlotCount - 1> kKillControls{{
    {0, 1009, 1104},  {1, 1011, 1105},  {2, 1013, 1106},  {3, 1015, 1107},  {4, 1017, 1108},
    {5, 1019, 1109},  {6, 1021, 1117},  {7, 1037, 1116},  {8, 1039, 1119},  {9, 1033, 1110},
    {10, 1035, 1111}, {11, 1041, 1112}, {12, 1043, 1113}, {13, 1044, 1114}, {14, 1010, 1131},
    {15, 1012, 1132}, {16, 1190, 1133}, {17, 1016, 1134}, {18, 1018, 1135}, {19, 1020, 1136},
    {20, 1022, 1137}, {21, 1024, 1138}, {22, 1026, 1139}, {23, 1028, 1140}, {24, 1030, 1141},
    {25, 1032, 1142}, {26, 1034, 1143}, {27, 1036, 1144}, {28, 1023, 1145}, {29, 1025, 1146},
    {30, 1027, 1147}, {31, 1029, 1148}, {32, 1031, 1149}, {33, 1038, 1150}, {34, 1040, 1151},
    {35, 1042, 1152}, {36, 1191, 1153}, {37, 1046, 1154}, {38, 1047, 1155}, {39, 1048, 1156},
    {40, 1049, 1157}, {42, 1050, 1158}, {43, 1051, 1159},
}};

}  // namespace dravik::res
