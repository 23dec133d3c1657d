/*
 * Draws the group box itself instead of leaving it to the style: a sunken border first, then the
 * caption in the gap left for it.
 */
#include "frame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace forms {

Frame::Frame(QWidget* parent, const QString& caption) : Control<QGroupBox>(parent) {
    setTitle(caption);
}

QRect Frame::captionRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics fm = fontMetrics();
    return {CaptionIndent, 0, fm.horizontalAdvance(title()) + 2 * CaptionGap, fm.height()};
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    // An etched border whose top runs through the middle of the caption, broken for it.
    const QRect border = rect().adjusted(0, caption.height() / 2, 0, 0);
    // For a caption 16 pixels high the border starts at 8, and its top line would cross the text
    // without this clip.
    painter.setClipRegion(QRegion(rect()) - caption);
    qDrawShadeRect(&painter, border, palette(), true, 1, 0);
    // The text lies wholly inside the clipped-out rectangle, so clipping must end first.
    painter.setClipping(false);
    style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

} // namespace forms
