#pragma once
// The colours and fonts shared by all pictures.

#include <QColor>
#include <QFont>

namespace palette {

// The lit colour of a time display colour set: green, orange, red.
QColor displayColour(int display);
// The same colour as an unlit segment: a faint trace on black.
QColor unlit(const QColor& lit);

inline const QColor ledBackground(6, 8, 6);
inline const QColor navy(16, 38, 86);
inline const QColor blue(44, 104, 186);
inline const QColor lightBlue(120, 176, 236);
inline const QColor gold(246, 196, 68);

// A clean sans-serif font at a pixel size.
QFont sans(int pixelSize, bool bold);

} // namespace palette
