/*
 * Builds a font of a fixed family, with a sans-serif hint for substitution.
 */
#include "twips.h"

namespace forms {

QFont sansSerif(double points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace forms
