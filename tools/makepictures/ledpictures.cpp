/*
 * Paints seven-segment digits and colons on an opaque dark background, once for each display
 * colour. A digit is described by a string of segment letters; each letter selects a centre line,
 * which becomes a pointed, slightly leaning outline, filled either as lit or as a faint trace.
 * Colons use the same lean and the same lit and unlit painting, so they match the digits beside
 * them. The pictures are then saved under names from the pictures namespace.
 */
#include "ledpictures.h"

#include "assets/pictures/picturenames.h"
#include "palette.h"
#include "pictureset.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <array>
#include <cmath>

namespace {

constexpr int digitWidth = 25;
constexpr int colonWidth = 10;
constexpr int pictureHeight = 27;

// Segment geometry on the 25 x 27 digit: outer box, stroke thickness and the gap between
// neighbouring segments.
constexpr double boxLeft = 5.5, boxRight = 20.0, boxTop = 2.5, boxBottom = 24.5;
constexpr double thickness = 3.2, gap = 0.55;
// A slight forward lean.
constexpr double slant = 0.07;

// The order matters: digitPicture loops from A to G and turns each value into its letter by adding
// it to 'a', so 0 is a and 6 is g.
enum Segment { A, B, C, D, E, F, G };

// Lit segments of each digit, a to g.
constexpr std::array<const char*, 10> digitSegments = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg",
};

// Shifts a point sideways in proportion to its distance from the middle height, 13.5. The top of
// the box at 2.5 moves 0.77 to the right, the bottom at 24.5 moves 0.77 to the left, and the
// middle stays put.
QPointF leaned(QPointF p) {
    const double middle = (boxTop + boxBottom) / 2;
    return {p.x() - (p.y() - middle) * slant, p.y()};
}

// A segment with pointed ends from p1 to p2 along its centre line.
QPainterPath segmentPath(QPointF p1, QPointF p2) {
    // A unit vector, so gap and half below are real distances in pixels. The two ends must differ,
    // or this divides by zero.
    const QPointF along = (p2 - p1) / std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    const QPointF across(-along.y(), along.x());
    const double half = thickness / 2;
    QPainterPath path;
    // Six corners: a tip set back by the gap at each end, and two shoulders half a thickness
    // further in. The lean is applied last, to finished corners, so the thickness is worked out on
    // the upright shape.
    path.moveTo(leaned(p1 + along * gap));
    path.lineTo(leaned(p1 + along * (gap + half) + across * half));
    path.lineTo(leaned(p2 - along * (gap + half) + across * half));
    path.lineTo(leaned(p2 - along * gap));
    path.lineTo(leaned(p2 - along * (gap + half) - across * half));
    path.lineTo(leaned(p1 + along * (gap + half) - across * half));
    path.closeSubpath();
    return path;
}

// Centre lines lie half a stroke, 1.6, inside the box so that the outer edges of the strokes land
// on it: left 7.1, right 18.4, top 4.1, bottom 22.9.
QPainterPath segment(Segment s) {
    const double half = thickness / 2;
    const double left = boxLeft + half, right = boxRight - half;
    const double top = boxTop + half, bottom = boxBottom - half;
    const double middle = (boxTop + boxBottom) / 2;
    switch (s) {
    case A:
        return segmentPath({left, top}, {right, top});
    case B:
        return segmentPath({right, top}, {right, middle});
    case C:
        return segmentPath({right, middle}, {right, bottom});
    case D:
        return segmentPath({left, bottom}, {right, bottom});
    case E:
        return segmentPath({left, middle}, {left, bottom});
    case F:
        return segmentPath({left, top}, {left, middle});
    case G:
        return segmentPath({left, middle}, {right, middle});
    }
    return {};
}

QImage ledPicture(int width) {
    QImage picture(width, pictureHeight, QImage::Format_RGB32);
    picture.fill(palette::ledBackground);
    return picture;
}

// A lit shape with a soft glow around it and a brighter core.
void paintLit(QPainter& p, const QPainterPath& shape, const QColor& colour) {
    // The pen is centred on the outline, so the glow reaches 0.8 beyond the shape; the fill that
    // follows covers its inner half.
    QColor glow = colour;
    glow.setAlpha(70);
    p.strokePath(shape, QPen(glow, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(shape, colour);
    // Maps each channel from 0..1 to 0.45..1, so the core is paler than the colour but cannot
    // leave the valid range.
    QColor core = QColor::fromRgbF(static_cast<float>(colour.redF() * 0.55 + 0.45),
                                   static_cast<float>(colour.greenF() * 0.55 + 0.45),
                                   static_cast<float>(colour.blueF() * 0.55 + 0.45), 0.45f);
    // The clip keeps the core inside the slanted shape. Without the restore, the next segment
    // painted with p would be clipped to this one.
    p.save();
    p.setClipPath(shape);
    const QRectF box = shape.boundingRect();
    const QRectF inner = box.adjusted(box.width() * 0.3, box.height() * 0.3, -box.width() * 0.3,
                                      -box.height() * 0.3);
    p.fillRect(inner, core);
    p.restore();
}

QImage digitPicture(const QColor& colour, const QString& lit) {
    QImage picture = ledPicture(digitWidth);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // All unlit segments go first; painted later, they could cover the glow that spills over from
    // lit neighbours.
    for (int s = A; s <= G; ++s) {
        if (!lit.contains(QChar('a' + s)))
            p.fillPath(segment(static_cast<Segment>(s)), palette::unlit(colour));
    }
    for (int s = A; s <= G; ++s) {
        if (lit.contains(QChar('a' + s)))
            paintLit(p, segment(static_cast<Segment>(s)), colour);
    }
    return picture;
}

QPainterPath dot(double y) {
    QPainterPath path;
    const QPointF centre = leaned({colonWidth / 2.0 + 0.3, y});
    path.addEllipse(centre, 1.9, 1.9);
    return path;
}

QImage colonPicture(const QColor& colour, bool upperLit, bool lowerLit) {
    QImage picture = ledPicture(colonWidth);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The dots sit at 10.33 and 16.67, equally far from the middle height of 13.5.
    const double third = (boxBottom - boxTop) / 3;
    const QPainterPath upper = dot(boxTop + third + 0.5);
    const QPainterPath lower = dot(boxBottom - third - 0.5);
    if (upperLit)
        paintLit(p, upper, colour);
    else
        p.fillPath(upper, palette::unlit(colour));
    if (lowerLit)
        paintLit(p, lower, colour);
    else
        p.fillPath(lower, palette::unlit(colour));
    return picture;
}

} // namespace

void drawTimeDisplayPictures(PictureSet& out) {
    for (int display = 0; display < 3; ++display) {
        const QColor colour = palette::displayColour(display);
        for (int value = 0; value <= 9; ++value)
            out.save(pictures::digit(display, value),
                     digitPicture(colour, QString::fromLatin1(digitSegments[value])));
        out.save(pictures::blankDigit(display), digitPicture(colour, QString()));
        // A lit g alone gives a dash.
        out.save(pictures::resetDigit(display), digitPicture(colour, QStringLiteral("g")));
        out.save(pictures::colon(display, 1), colonPicture(colour, true, true));
        out.save(pictures::colon(display, 2), colonPicture(colour, false, false));
        out.save(pictures::colon(display, 3), colonPicture(colour, true, false));
        out.save(pictures::colon(display, 4), colonPicture(colour, false, true));
    }
}
