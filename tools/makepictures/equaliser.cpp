#include "equaliser.h"

#include "assets/pictures/picturenames.h"
#include "palette.h"
#include "pictureset.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int width = 156;
constexpr int height = 32;
constexpr int bars = 16;
constexpr int barWidth = 7;
constexpr int barGap = 2;
constexpr int steps = 8;
constexpr int stepHeight = 3; // two lit rows and one dark row

// Each bar moves by two waves that repeat a whole number of times over the cycle of frames,
// so the loop from the last frame back to frame 1 is seamless. Both start at their lowest.
struct BarMotion {
    int slowCycles;
    int fastCycles;
    double fastShare;
    double reach; // of the full height
};

constexpr std::array<BarMotion, bars> motions = {{
    {1, 3, 0.35, 0.70},
    {2, 5, 0.30, 0.85},
    {1, 4, 0.40, 1.00},
    {3, 5, 0.25, 0.90},
    {2, 3, 0.45, 0.95},
    {1, 5, 0.30, 0.80},
    {3, 4, 0.35, 1.00},
    {2, 6, 0.30, 0.85},
    {1, 3, 0.40, 0.75},
    {3, 5, 0.35, 0.90},
    {2, 4, 0.30, 0.70},
    {1, 6, 0.40, 0.80},
    {3, 4, 0.30, 0.65},
    {2, 5, 0.35, 0.60},
    {1, 3, 0.30, 0.55},
    {2, 6, 0.40, 0.50},
}};

// Lit steps of a bar at a moment of the cycle (0 to 1): at least 1, at most `steps`.
int litSteps(const BarMotion& m, double moment) {
    auto rise = [moment](int cycles) {
        return (1 - std::cos(2 * std::numbers::pi * cycles * moment)) / 2;
    };
    const double level =
        ((1 - m.fastShare) * rise(m.slowCycles) + m.fastShare * rise(m.fastCycles)) * m.reach;
    return std::clamp(1 + static_cast<int>(std::lround(level * (steps - 1))), 1, steps);
}

QColor stepColour(int step) {
    if (step >= steps - 1)
        return QColor(255, 56, 40);
    if (step >= steps - 3)
        return QColor(255, 214, 0);
    return QColor(40, 232, 64);
}

QImage frame(int number) {
    QImage picture = transparentPicture(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath panel;
    panel.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    p.fillPath(panel, palette::ledBackground);
    p.strokePath(panel, QPen(QColor(90, 96, 104), 1));

    const double moment = static_cast<double>(number - 1) / pictures::animationFrames;
    const int left = (width - (bars * barWidth + (bars - 1) * barGap)) / 2;
    const int bottom = height - 4;
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int bar = 0; bar < bars; ++bar) {
        const int lit = litSteps(motions[bar], moment);
        const int x = left + bar * (barWidth + barGap);
        for (int step = 0; step < steps; ++step) {
            const QColor colour = stepColour(step);
            const int y = bottom - (step + 1) * stepHeight + 1;
            p.fillRect(x, y, barWidth, stepHeight - 1,
                       step < lit ? colour : palette::unlit(colour));
        }
    }
    return picture;
}

} // namespace

void drawEqualiserFrames(PictureSet& out) {
    for (int number = 1; number <= pictures::animationFrames; ++number)
        out.save(pictures::animationFrame(number), frame(number));
}
