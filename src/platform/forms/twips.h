#pragma once
// Positions and sizes of the forms layer are in twips: 15 twips to a (logical) pixel.

#include <QColor>
#include <QFont>

#include <cmath>
#include <cstdint>

namespace forms {

inline constexpr int TwipsPerPixel = 15;

inline int toPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}
inline int toTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

// A colour value &H00bbggrr.
inline QColor color(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// "MS Sans Serif" at n points: Liberation Sans at n points, whose letters are as wide as those
// that the windows' sizes were made for (the desktop's default sans serif runs wider and cuts
// the captions).
QFont sansSerif(double points, bool bold = false);

} // namespace forms
