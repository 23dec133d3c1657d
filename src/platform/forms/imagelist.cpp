/*
 * Appends numbered PNG files, so a second load continues the indexes of the first.
 */
#include "imagelist.h"

namespace forms {

void ImageList::load(const QString& folder, const QString& stem, int count) {
    for (int i = 1; i <= count; ++i)
        add(QPixmap(folder + "/" + stem + QString::number(i) + ".png"));
}

} // namespace forms
