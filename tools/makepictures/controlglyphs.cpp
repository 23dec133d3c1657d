/*
 * Draws the small pictures of the transport buttons and the folders from shapes with fixed
 * coordinates, and saves them in the PictureSet. drawControlGlyphs passes the same command to
 * pictures::transportButton and to transportGlyph, so a picture's name and its shape stay paired.
 */
#include "controlglyphs.h"

#include "assets/pictures/picturenames.h"
#include "pictureset.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The coordinates below are written for 16 pixels and do not scale: changing this alone would
// leave the shapes off centre or cut.
constexpr int glyphSize = 16;
const QColor glyphColour(32, 32, 32);

QImage transportGlyph(const QString& command) {
    QImage picture = transparentPicture(glyphSize, glyphSize);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (command == u"Play") {
        QPainterPath triangle;
        triangle.moveTo(4, 2.5);
        triangle.lineTo(13, 8);
        triangle.lineTo(4, 13.5);
        triangle.closeSubpath();
        p.fillPath(triangle, glyphColour);
    } else if (command == u"Pause") {
        p.fillRect(QRectF(3.5, 3, 3.5, 10), glyphColour);
        p.fillRect(QRectF(9, 3, 3.5, 10), glyphColour);
    } else {
        // Stop lands here, and so does any unknown command: a misspelt name gives a square, not an
        // error.
        p.fillRect(QRectF(3.5, 3.5, 9, 9), glyphColour);
    }
    return picture;
}

QImage folderGlyph(bool open) {
    QImage picture = transparentPicture(glyphSize, glyphSize);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(38, 104, 186);
    QPainterPath back;
    back.addRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1);
    back.addRoundedRect(QRectF(1.5, 4, 13, 9.5), 1.2, 1.2);
    p.fillPath(back, QColor(214, 230, 248));
    p.strokePath(back.simplified(), QPen(edge, 1));
    QLinearGradient front(0, 6, 0, 13.5);
    front.setColorAt(0, QColor(250, 252, 255));
    front.setColorAt(1, QColor(120, 170, 228));
    QPainterPath flap;
    if (open) {
        // The open flap leans, its lower edge two pixels left of its upper one; at 15.5 its
        // outline just reaches the picture's right edge.
        flap.moveTo(3.5, 7);
        flap.lineTo(15.5, 7);
        flap.lineTo(13.5, 13.5);
        flap.lineTo(1.5, 13.5);
        flap.closeSubpath();
    } else {
        flap.addRoundedRect(QRectF(1.5, 6.5, 13, 7), 1.2, 1.2);
    }
    p.fillPath(flap, front);
    p.strokePath(flap, QPen(edge, 1));
    return picture;
}

} // namespace

void drawControlGlyphs(PictureSet& out) {
    for (const char* command : {"Play", "Pause", "Stop"})
        out.save(pictures::transportButton(QLatin1String(command)),
                 transportGlyph(QLatin1String(command)));
    out.save(pictures::folder(true), folderGlyph(true));
    out.save(pictures::folder(false), folderGlyph(false));
}
