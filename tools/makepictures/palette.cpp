/*
 * Supplies the colour and font values that the drawing code shares, worked out afresh on each
 * call.
 */
#include "palette.h"

namespace palette {

QColor displayColour(int display) {
    switch (display) {
    case 1:
        return QColor(255, 153, 0);
    case 2:
        return QColor(255, 0, 0);
    default:
        return QColor(0, 255, 0);
    }
}

// Each channel keeps 16 percent above a floor of 8: 255 becomes 48, 0 becomes 8.
QColor unlit(const QColor& lit) {
    return QColor(8 + lit.red() * 16 / 100, 8 + lit.green() * 16 / 100, 8 + lit.blue() * 16 / 100);
}

QFont sans(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace palette
