#include "ui/ResourceLoader.h"

#include "res/Resources.h"

namespace dravik::ui {

QIcon LoadIconResource(int id) {
    QIcon icon;
    for (const char* file : res::ImageFiles(id)) {
        icon.addFile(QString::fromUtf8(file));
    }
    return icon;
}

QPixmap LoadBitmapResource(int id) {
    const auto files = res::ImageFiles(id);
    return files.empty() ? QPixmap() : QPixmap(QString::fromUtf8(files.front()));
}

QString LoadStringResource(int id) {
    const char* text = res::FindString(id);
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace dravik::ui
