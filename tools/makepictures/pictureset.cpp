/*
 * Saves pictures as PNG and counts failures instead of stopping, so one run reports them all.
 */
#include "pictureset.h"

#include <QDir>

#include <cstdio>

PictureSet::PictureSet(const QString& folder) : folder_(folder) {}

void PictureSet::save(const QString& name, const QImage& picture) {
    const QString path = QDir(folder_).filePath(name);
    if (name.isEmpty() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures_;
    }
}

QImage transparentPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    picture.fill(Qt::transparent);
    return picture;
}
