#pragma once

#include <span>
#include <string>

// The application's resources as the layer uses them. Until the application
// registers its tables, every lookup finds nothing.
namespace dravik::ui {

struct DialogTemplate;
struct ResourceTables;

void SetResourceTables(const ResourceTables& tables);

// The template with this number, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// Empty when there is no such string.
std::string LoadStringResource(int id);
// The image files of an icon (one per size) or a bitmap; empty when the
// resources have none under this number.
std::span<const char* const> ImageResourceFiles(int id);

// An icon of the application's resources, as windows take it (SetIcon); the
// backend draws the image that fits the size and the screen's density.
struct Icon {
    int resource = 0;  // 0: none
};
Icon LoadIconResource(int id);

}  // namespace dravik::ui
