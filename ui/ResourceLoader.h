#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The application's resources as the layer uses them. Until the application
// registers its tables, every lookup finds nothing.
namespace dravik::ui {

struct DialogTemplate;
struct ResourceTables;

void SetResourceTables(const ResourceTables& tables);

// The template with this number, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// An icon or a bitmap with all its image sizes; Qt draws the one that fits
// the size and the screen's density.
QIcon LoadIconResource(int id);
// The picture's own size (of its first image).
QSize ImageResourceSize(int id);
// Empty when there is no such string.
QString LoadStringResource(int id);

}  // namespace dravik::ui
