#pragma once
// Picture files read ahead: the pictures of a window decode on a worker thread while the
// program starts, and the window takes them ready-made when it is built.

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace forms {

// Starts decoding the files, in this order, on a worker thread; later calls do nothing.
void readPicturesAhead(const QStringList& paths);
// The picture in the file at path: the one read ahead (waiting for it while it decodes), or
// read now. A file that cannot be read gives an empty picture.
QPixmap loadPicture(const QString& path);

} // namespace forms
