/*
 * Builds note shapes as painter paths and paints the round emblem that carries one of them.
 * eighthNote and beamedNotes only return outlines, placed by their top left corner and a height,
 * so that callers choose colour and position. paintEmblem layers ring, disc, rim, shadow, note and
 * highlight, dropping the fine details at small sizes.
 */
#include "emblem.h"

#include "palette.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

namespace {

// A note head: an ellipse leaning back, centred at (cx, cy).
QPainterPath noteHead(double cx, double cy, double h) {
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), h * 0.17, h * 0.12);
    QTransform t;
    // The call made last acts on the points first: the head turns about its own centre and is then
    // moved. In the other order its position would be turned too.
    t.translate(cx, cy);
    t.rotate(-24);
    return t.map(head);
}

} // namespace

QPainterPath eighthNote(double x, double y, double h) {
    // With x and y 0 and h 100, the head's centre is (20, 86) and the stem spans 26 to 33.5 across
    // and 4 to 84 down.
    const double headX = x + h * 0.2, headY = y + h * 0.86;
    const double stemX = headX + h * 0.135, stemWidth = h * 0.075;
    QPainterPath note = noteHead(headX, headY, h);
    note.addRect(QRectF(stemX - stemWidth, y + h * 0.04, stemWidth, headY - y - h * 0.06));

    QPainterPath flag;
    flag.moveTo(stemX - stemWidth * 0.5, y + h * 0.02);
    flag.cubicTo(stemX + h * 0.02, y + h * 0.2, stemX + h * 0.34, y + h * 0.26, stemX + h * 0.22,
                 y + h * 0.58);
    flag.cubicTo(stemX + h * 0.25, y + h * 0.36, stemX + h * 0.08, y + h * 0.31,
                 stemX - stemWidth * 0.5, y + h * 0.3);
    flag.closeSubpath();
    // The flag starts at the stem's middle, and united keeps the part where they overlap filled.
    return note.united(flag);
}

QPainterPath beamedNotes(double x, double y, double h) {
    const double stemWidth = h * 0.08;
    const double firstHead = x + h * 0.17, secondHead = x + h * 0.67;
    const double firstY = y + h * 0.86, secondY = y + h * 0.78;
    QPainterPath notes = noteHead(firstHead, firstY, h);
    notes.addPath(noteHead(secondHead, secondY, h));
    const double firstStem = firstHead + h * 0.135, secondStem = secondHead + h * 0.135;
    notes.addRect(QRectF(firstStem - stemWidth, y + h * 0.12, stemWidth, firstY - y - h * 0.14));
    notes.addRect(QRectF(secondStem - stemWidth, y + h * 0.04, stemWidth, secondY - y - h * 0.06));

    QPainterPath beam;
    // The beam rises by 0.08 h, as the second head does, so both stems are 0.72 h long; their tops
    // end 0.02 h below its upper edge, hidden in it.
    beam.moveTo(firstStem - stemWidth, y + h * 0.1);
    beam.lineTo(secondStem, y + h * 0.02);
    beam.lineTo(secondStem, y + h * 0.2);
    beam.lineTo(firstStem - stemWidth, y + h * 0.28);
    beam.closeSubpath();
    return notes.united(beam);
}

void paintEmblem(QPainter& p, const QRectF& square, const EmblemStyle& style) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double d = square.width();
    const QPointF centre = square.center();

    if (style.whiteRing) {
        QPainterPath ring;
        ring.addEllipse(square);
        p.fillPath(ring, Qt::white);
    }
    const double inset = style.whiteRing ? d * 0.07 : d * 0.02;
    const QRectF badge = square.adjusted(inset, inset, -inset, -inset);
    // The light comes from the upper left: the far rim is about 0.82 of the width from this
    // centre, so the disc is almost pure navy there.
    QRadialGradient fill(badge.center() - QPointF(badge.width() * 0.2, badge.height() * 0.25),
                         badge.width() * 0.85);
    fill.setColorAt(0, palette::lightBlue);
    fill.setColorAt(0.45, palette::blue);
    fill.setColorAt(1, palette::navy);
    QPainterPath disc;
    disc.addEllipse(badge);
    p.fillPath(disc, fill);
    // The limit compares the square's width in the painter's own units. The smallest banner, 32
    // high, has a badge of 24.32 and so still gets rim and shadow.
    if (d >= 24) {
        QColor rim = palette::navy.darker(140);
        rim.setAlpha(200);
        p.strokePath(disc, QPen(rim, d / 48.0));
    }

    // The note, centred in the badge, tilted and lifted by the style.
    const double h = badge.height() * 0.6;
    const QPainterPath note = eighthNote(-h * 0.31, -h * 0.5, h);
    QTransform t;
    // The note was built around the origin, so it tilts about its own middle before it is moved; a
    // positive noteLift raises it.
    t.translate(centre.x() + h * 0.02, centre.y() - style.noteLift * badge.height());
    t.rotate(style.noteTilt);
    const QPainterPath placed = t.map(note);
    if (d >= 24) {
        QColor shadow(0, 0, 20, 90);
        p.fillPath(QTransform::fromTranslate(d * 0.02, d * 0.025).map(placed), shadow);
    }
    p.fillPath(placed, Qt::white);

    // A soft highlight across the upper half.
    if (style.shine > 0 && d >= 20) {
        QPainterPath gloss;
        gloss.addEllipse(QRectF(badge.left() + badge.width() * 0.14,
                                badge.top() + badge.height() * 0.04, badge.width() * 0.72,
                                badge.height() * 0.42));
        QLinearGradient fade(gloss.boundingRect().topLeft(), gloss.boundingRect().bottomLeft());
        // A shine above about 2.3 would push the alpha past 255, outside QColor's range.
        fade.setColorAt(0, QColor(255, 255, 255, static_cast<int>(110 * style.shine)));
        fade.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(gloss.intersected(disc), fade);
    }
    p.restore();
}
