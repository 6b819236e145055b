#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Qt forms of the application's resources.
namespace dravik::ui {

QIcon LoadIconResource(int id);
QPixmap LoadBitmapResource(int id);
// Empty when there is no such string.
QString LoadStringResource(int id);

}  // namespace dravik::ui
