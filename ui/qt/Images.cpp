/*
 * Turns an image number into one icon holding all its files, or into the first file's size, which
 * is invalid when there are none.
 */
#include "ui/qt/Images.h"

#include "ui/ResourceLoader.h"

#include <QImageReader>

namespace dravik::ui::qt {

QIcon IconImages(int id) {
    QIcon icon;
    for (const char* file : ImageResourceFiles(id)) {
        icon.addFile(QString::fromUtf8(file));
    }
    return icon;
}

QSize ImageSize(int id) {
    const auto files = ImageResourceFiles(id);
    return files.empty() ? QSize() : QImageReader(QString::fromUtf8(files.front())).size();
}

}  // namespace dravik::ui::qt
