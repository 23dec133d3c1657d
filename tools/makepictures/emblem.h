#pragma once
// The program's emblem, a round blue badge with a white eighth note, and the note shapes
// the other pictures share.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// An eighth note filling a box of height h whose top left is at (x, y); the box is
// 0.62 h wide.
QPainterPath eighthNote(double x, double y, double h);
// Two eighth notes joined by a beam, in a box of height h, 0.9 h wide.
QPainterPath beamedNotes(double x, double y, double h);

struct EmblemStyle {
    double noteTilt = 0; // degrees
    double noteLift = 0; // share of the badge's diameter, upwards
    double shine = 0.75; // strength of the highlight
    bool whiteRing = false;
};

// Paints the emblem into a square.
void paintEmblem(QPainter& p, const QRectF& square, const EmblemStyle& style = {});
