/*
 * Paints the program's banner pictures and saves them in the PictureSet under their picture names.
 * For each one, drawBanners gives banner a size and texts; fonts, badge and margins scale with the
 * height alone, and nothing shortens a text too long for the width. The text is measured before
 * anything is drawn over the band, because paintStaff needs its right end to keep the notes clear
 * of it. Painting then goes from back to front: band, gloss, staff, outline, emblem, text.
 */
#include "banners.h"

#include "assets/pictures/picturenames.h"
#include "emblem.h"
#include "palette.h"
#include "pictureset.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// An empty subtitle selects the one-line layout, with a slightly larger title.
struct BannerText {
    QString title;
    QString subtitle;
};

// Staff lines across the band, and a few notes right of `notesFrom`.
void paintStaff(QPainter& p, const QRectF& band, double notesFrom) {
    const double spacing = band.height() / 9;
    // Starting two spacings above the centre puts the third of the five lines on it.
    const double top = band.center().y() - 2 * spacing;
    QPen line(QColor(255, 255, 255, 38), 1);
    p.setPen(line);
    for (int i = 0; i < 5; ++i) {
        // The added half pixel puts the one-pixel pen on a single row; antialiasing would
        // otherwise smear it over two.
        const double y = std::round(top + i * spacing) + 0.5;
        p.drawLine(QPointF(band.left() + 4, y), QPointF(band.right() - 4, y));
    }
    // The notes fade towards the title.
    const double h = spacing * 3.4;
    const double offsets[] = {0.9, 0.3, 1.6, 0.6, 1.2};
    for (int i = 0; i < 5; ++i) {
        // Notes run from the right edge leftwards until one would start left of notesFrom, so a
        // narrow band may get none.
        const double x = band.right() - (i + 1) * h * 1.05;
        if (x < notesFrom)
            break;
        QColor c(255, 255, 255, 70 - i * 10);
        const double y = top + offsets[i] * spacing - h * 0.45;
        p.fillPath(i % 2 == 0 ? eighthNote(x, y, h) : beamedNotes(x - h * 0.3, y, h), c);
    }
}

QImage banner(int width, int height, const BannerText& text) {
    QImage picture = transparentPicture(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The half-pixel inset keeps the whole one-pixel outline inside the picture.
    const QRectF band(0.5, 0.5, width - 1, height - 1);
    QPainterPath shape;
    shape.addRoundedRect(band, height / 8.0, height / 8.0);
    QLinearGradient fill(band.topLeft(), band.topRight());
    fill.setColorAt(0, palette::navy);
    fill.setColorAt(1, palette::blue);
    p.fillPath(shape, fill);
    QLinearGradient gloss(band.topLeft(), band.bottomLeft());
    gloss.setColorAt(0, QColor(255, 255, 255, 60));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.fillPath(shape, gloss);

    const double badge = height * 0.76;
    const double margin = (height - badge) / 2;

    // At height 53 the badge is 40.28 and the margin 6.36, so the text starts at 57, 8.36 right of
    // the emblem.
    const double textLeft = margin * 2 + 4 + badge;
    const bool twoLines = !text.subtitle.isEmpty();
    const QFont titleFont =
        palette::sans(static_cast<int>(height * (twoLines ? 0.42 : 0.46)), true);
    const QFont subtitleFont = palette::sans(static_cast<int>(height * 0.22), false);
    const QFontMetricsF titleMetrics(titleFont), subtitleMetrics(subtitleFont);
    const double block = titleMetrics.ascent() + titleMetrics.descent() +
                         (twoLines ? subtitleMetrics.ascent() + subtitleMetrics.descent() : 0);
    // drawText takes a baseline, hence the ascent added to the top of the centred block.
    const double titleBase = (height - block) / 2 + titleMetrics.ascent();
    const double textRight =
        textLeft + std::max(titleMetrics.horizontalAdvance(text.title),
                            twoLines ? subtitleMetrics.horizontalAdvance(text.subtitle) : 0.0);

    // The clip must end before the outline is stroked, or the stroke's outer half would be cut
    // off.
    p.save();
    p.setClipPath(shape);
    paintStaff(p, band, textRight + height * 0.2);
    p.restore();
    p.strokePath(shape, QPen(palette::navy.darker(150), 1));
    paintEmblem(p, QRectF(margin + 2, margin, badge, badge), {});

    p.setFont(titleFont);
    p.setPen(QColor(0, 0, 30, 110));
    p.drawText(QPointF(textLeft + 1, titleBase + 1), text.title);
    p.setPen(Qt::white);
    p.drawText(QPointF(textLeft, titleBase), text.title);
    if (twoLines) {
        p.setFont(subtitleFont);
        p.setPen(palette::gold);
        p.drawText(
            QPointF(textLeft + 1, titleBase + titleMetrics.descent() + subtitleMetrics.ascent()),
            text.subtitle);
    }
    return picture;
}

} // namespace

void drawBanners(PictureSet& out) {
    const QString name = QStringLiteral("Cantivo");
    out.save(pictures::msgboxBanner(), banner(301, 53, {name, QStringLiteral("MIDI Jukebox")}));
    out.save(pictures::optionsBanner(), banner(313, 55, {name, QStringLiteral("Options")}));
    out.save(pictures::songInfoBanner(),
             banner(370, 66, {name, QStringLiteral("Song Information")}));
    out.save(pictures::aboutBanner(), banner(385, 53, {name, QStringLiteral("MIDI Jukebox")}));
    out.save(pictures::presetsBanner(), banner(301, 53, {name, QStringLiteral("Presets")}));
    out.save(pictures::playlistModeBanner(),
             banner(165, 32, {QStringLiteral("Playlist Mode"), {}}));
}
