// Pictures read ahead come out as the same pictures a direct read gives, whatever the order
// and number of the requests.
#include "platform/forms/picturefiles.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString savedPicture(const QTemporaryDir& dir, const QString& name, QColor colour, int size) {
    QImage image(size, size / 2 + 1, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixelColor(0, 0, Qt::transparent);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(PictureFiles, ReadAheadGivesWhatADirectReadGives) {
    QTemporaryDir dir;
    const QString red = savedPicture(dir, "red.png", Qt::red, 40);
    const QString green = savedPicture(dir, "green.png", Qt::green, 12);
    const QString blue = savedPicture(dir, "blue.png", Qt::blue, 20);
    const QString missing = dir.filePath("missing.png");
    const QString later = savedPicture(dir, "later.png", Qt::yellow, 8);
    forms::readPicturesAhead({red, missing, green, red});
    // Only the first list is read ahead; the later one's pictures are read when asked for.
    forms::readPicturesAhead({later});

    const struct {
        const char* name;
        QString path;
    } requests[] = {
        {"asked for before the one read ahead of it", green},
        {"read ahead twice", red},
        {"asked for again", red},
        {"asked for a third time", red},
        {"a file that is not there", missing},
        {"not read ahead", blue},
        {"in a later list", later},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.name);
        const QPixmap expected(r.path);
        const QPixmap got = forms::loadPicture(r.path);
        EXPECT_EQ(got.isNull(), expected.isNull());
        EXPECT_EQ(got.toImage(), expected.toImage());
    }
}

} // namespace
