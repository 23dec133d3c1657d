// Draws every picture of the program into the folder given on the command line.

#include "banners.h"
#include "controlglyphs.h"
#include "equaliser.h"
#include "icons.h"
#include "ledpictures.h"
#include "pictureset.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    PictureSet out(folder);
    drawTimeDisplayPictures(out);
    drawEqualiserFrames(out);
    drawBanners(out);
    drawControlGlyphs(out);
    // The icons come last: the build takes the largest application icon as the sign of a
    // complete run.
    drawIcons(out);
    return out.failures() == 0 ? 0 : 1;
}
