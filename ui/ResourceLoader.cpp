/*
 * Forwards resource lookups to the functions registered in g_tables, so the layer need not know
 * where templates, strings and images are kept. A function left null counts as finding nothing.
 */
#include "ui/ResourceLoader.h"

#include "ui/DialogTemplate.h"

namespace dravik::ui {

namespace {

ResourceTables g_tables;

}  // namespace

void SetResourceTables(const ResourceTables& tables) {
    g_tables = tables;
}

const DialogTemplate* FindDialogTemplate(int id) {
    return g_tables.findDialogTemplate ? g_tables.findDialogTemplate(id) : nullptr;
}

std::string LoadStringResource(int id) {
    const char* text = g_tables.findString ? g_tables.findString(id) : nullptr;
    return text ? std::string(text) : std::string();
}

std::span<const char* const> ImageResourceFiles(int id) {
    return g_tables.imageFiles ? g_tables.imageFiles(id) : std::span<const char* const>();
}

Icon LoadIconResource(int id) {
    // An id without image files becomes the empty icon, resource 0.
    return ImageResourceFiles(id).empty() ? Icon{} : Icon{id};
}

}  // namespace dravik::ui
