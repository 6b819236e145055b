#include "ui/ResourceLoader.h"

#include "ui/DialogTemplate.h"

#include <QImageReader>

namespace dravik::ui {

namespace {

ResourceTables g_tables;

std::span<const char* const> ImageFiles(int id) {
    return g_tables.imageFiles ? g_tables.imageFiles(id) : std::span<const char* const>();
}

}  // namespace

void SetResourceTables(const ResourceTables& tables) {
    g_tables = tables;
}

const DialogTemplate* FindDialogTemplate(int id) {
    return g_tables.findDialogTemplate ? g_tables.findDialogTemplate(id) : nullptr;
}

QIcon LoadIconResource(int id) {
    QIcon icon;
    for (const char* file : ImageFiles(id)) {
        icon.addFile(QString::fromUtf8(file));
    }
    return icon;
}

QSize ImageResourceSize(int id) {
    const auto files = ImageFiles(id);
    return files.empty() ? QSize() : QImageReader(QString::fromUtf8(files.front())).size();
}

QString LoadStringResource(int id) {
    const char* text = g_tables.findString ? g_tables.findString(id) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace dravik::ui
