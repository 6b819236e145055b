#pragma once

#include <QIcon>
#include <QSize>

// The application's images as Qt draws them.
namespace dravik::ui::qt {

// An icon or a bitmap with all its image sizes; Qt draws the one that fits
// the size and the screen's density. Null for an unknown number.
QIcon IconImages(int id);
// The picture's own size (of its first image).
QSize ImageSize(int id);

}  // namespace dravik::ui::qt
