/*
 * Draws small pictures from vector paths and gradients and saves each through the PictureSet under
 * a name from the pictures namespace. The helpers share no state: each starts from a transparent
 * image, paints it back to front and returns it. The badge pictures go through one helper and
 * differ only in size and EmblemStyle. The application icons are saved at the end, where main
 * needs them.
 */
#include "icons.h"

#include "assets/pictures/picturenames.h"
#include "emblem.h"
#include "palette.h"
#include "pictureset.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The badge fills the largest centred square. The side is a double so that half pixels survive: 97
// by 96 gives a side of 96 and a left offset of 0.5.
QImage emblemPicture(int width, int height, const EmblemStyle& style) {
    QImage picture = transparentPicture(width, height);
    QPainter p(&picture);
    const double d = std::min(width, height);
    paintEmblem(p, QRectF((width - d) / 2, (height - d) / 2, d, d), style);
    return picture;
}

// The note rocks to and fro once and bobs twice over the seven frames.
QImage messageIcon(int frame) {
    // Frame 1 has phase 0, so the note is at rest there. The last frame stops one step short of a
    // full turn, so the loop does not show the resting pose twice.
    const double phase = 2 * std::numbers::pi * (frame - 1) / pictures::msgboxIconFrames;
    EmblemStyle style;
    style.noteTilt = 13 * std::sin(phase);
    // The doubled phase gives two bobs for one rock. The term runs from 0 to 1, so the lift stays
    // between 0 and 0.035 and never goes below the resting place.
    style.noteLift = 0.035 * (1 - std::cos(2 * phase)) / 2;
    return emblemPicture(48, 48, style);
}

QImage bulb() {
    QImage picture = transparentPicture(28, 41);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QRadialGradient halo(QPointF(14, 13), 14);
    halo.setColorAt(0, QColor(255, 236, 140, 150));
    halo.setColorAt(1, QColor(255, 236, 140, 0));
    // The gradient ends fully transparent at radius 14, and beyond that the last colour carries
    // on, so the corners of the square stay clear.
    p.fillRect(QRectF(0, 0, 28, 28), halo);

    QPainterPath glass;
    glass.moveTo(9.5, 27);
    glass.cubicTo(9.5, 22, 4, 19.5, 4, 13);
    glass.cubicTo(4, 7, 8.5, 3, 14, 3);
    glass.cubicTo(19.5, 3, 24, 7, 24, 13);
    glass.cubicTo(24, 19.5, 18.5, 22, 18.5, 27);
    glass.closeSubpath();
    QRadialGradient light(QPointF(11.5, 10), 15);
    light.setColorAt(0, QColor(255, 255, 236));
    light.setColorAt(0.5, QColor(255, 226, 90));
    light.setColorAt(1, QColor(236, 168, 20));
    p.fillPath(glass, light);
    p.strokePath(glass, QPen(QColor(176, 120, 10), 1));

    // The filament.
    QPainterPath filament;
    filament.moveTo(11.5, 26);
    filament.lineTo(11.5, 18);
    filament.cubicTo(11.5, 15, 16.5, 15, 16.5, 18);
    filament.lineTo(16.5, 26);
    p.strokePath(filament, QPen(QColor(190, 110, 0, 200), 0.9));

    // The screw base.
    QLinearGradient metal(9, 0, 19, 0);
    metal.setColorAt(0, QColor(120, 124, 132));
    metal.setColorAt(0.45, QColor(232, 234, 238));
    metal.setColorAt(1, QColor(112, 116, 124));
    // The rings start at 27.5, 30.5 and 33.5 and are 2.6 high, which leaves 0.4 between them and
    // ends just above the tip at 36.5.
    for (int i = 0; i < 3; ++i) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(9, 27.5 + i * 3, 10, 2.6), 1.2, 1.2);
        p.fillPath(ring, metal);
        p.strokePath(ring, QPen(QColor(90, 94, 100), 0.6));
    }
    QPainterPath tip;
    tip.addRoundedRect(QRectF(11.5, 36.5, 5, 3), 1.5, 1.5);
    p.fillPath(tip, QColor(70, 74, 80));
    return picture;
}

QImage notePad() {
    QImage picture = transparentPicture(32, 32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath sheet;
    sheet.moveTo(5.5, 2.5);
    sheet.lineTo(26.5, 2.5);
    sheet.lineTo(26.5, 22.5);
    sheet.lineTo(20.5, 29.5);
    sheet.lineTo(5.5, 29.5);
    sheet.closeSubpath();
    // The shadow has to be painted before the sheet, which then covers all of it but the right and
    // lower edges.
    p.fillPath(sheet.translated(1, 1), QColor(0, 0, 0, 50));
    QLinearGradient paper(0, 2, 0, 30);
    paper.setColorAt(0, QColor(255, 250, 196));
    paper.setColorAt(1, QColor(250, 234, 150));
    p.fillPath(sheet, paper);
    p.strokePath(sheet, QPen(QColor(170, 150, 70), 1));

    QPainterPath fold;
    fold.moveTo(26.5, 22.5);
    fold.lineTo(21.5, 23.5);
    fold.lineTo(20.5, 29.5);
    fold.closeSubpath();
    p.fillPath(fold, QColor(226, 206, 120));
    p.strokePath(fold, QPen(QColor(170, 150, 70), 0.8));

    p.fillRect(QRectF(5.5, 2.5, 21, 4), QColor(200, 80, 60));
    // The last rule ends at x 18; at the full width of 16 it would reach 24 and run across the
    // folded corner.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(8, 11 + i * 4.5, i == 3 ? 10 : 16, 1), QColor(120, 150, 200));
    p.fillPath(eighthNote(18.5, 8.5, 11), palette::navy);
    return picture;
}

QImage presetMark() {
    QImage picture = transparentPicture(12, 11);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(eighthNote(2.5, 0.5, 10.5), palette::navy);
    return picture;
}

QImage songInfoNotes() {
    QImage picture = transparentPicture(31, 12);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Beamed notes are 0.9 of their height wide, so at height 11 this pair ends at 10.9 and the
    // second, starting at 20, ends at 29.9, inside the 31 pixels.
    p.fillPath(beamedNotes(1, 0.5, 11), palette::navy);
    p.fillPath(eighthNote(13.5, 0.5, 11), palette::blue);
    p.fillPath(beamedNotes(20, 0.5, 11), palette::navy);
    return picture;
}

} // namespace

void drawIcons(PictureSet& out) {
    for (int frame = 1; frame <= pictures::msgboxIconFrames; ++frame)
        out.save(pictures::msgboxIcon(frame), messageIcon(frame));
    // The design picture is the resting pose, drawn the same way as frame 1.
    out.save(pictures::msgboxIconDesign(), messageIcon(1));

    out.save(pictures::songInfoDecoration(), songInfoNotes());
    out.save(pictures::presetButton(), presetMark());
    out.save(pictures::notesDecoration(), notePad());
    out.save(pictures::quickTipPicture(), bulb());

    EmblemStyle ringed;
    ringed.whiteRing = true;
    out.save(pictures::aboutEmblem(), emblemPicture(97, 96, ringed));

    // Without the highlight, for pictures of 16 pixels and below; larger application icons use the
    // default style.
    EmblemStyle plain;
    plain.shine = 0;
    out.save(pictures::trayIcon(16), emblemPicture(16, 16, plain));
    out.save(pictures::trayIcon(32), emblemPicture(32, 32, ringed));
    for (int size : pictures::appIconSizes)
        out.save(pictures::appIcon(size),
                 emblemPicture(size, size, size <= 16 ? plain : EmblemStyle{}));
}
