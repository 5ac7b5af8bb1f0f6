/*
 * Converts design lengths, rectangles and fonts to a chosen percentage, and keeps that percentage
 * in the settings, where it is checked on reading, not on writing.
 */
#include "view_scale.h"

#include <algorithm>
#include <cmath>

#include "settings.h"

namespace motus::qt {

namespace {

bool offered(int percent) { return std::ranges::find(kScalePercents, percent) != kScalePercents.end(); }

int scaled(int v, int percent) { return static_cast<int>(std::lround(v * percent / 100.0)); }

}  // namespace

int storedScalePercent() {
    bool ok = false;
    const int percent = settings().value(setting::kScale).toString().toInt(&ok);
    return ok && offered(percent) ? percent : 100;
}

void storeScalePercent(int percent) { settings().setValue(setting::kScale, percent); }

QRect scaledRect(const QRect& r, int percent) {
    const int left = scaled(r.x(), percent);
    const int top = scaled(r.y(), percent);
    // The width is the difference of two rounded edges: x 1, width 5 at 125 % gives edges 1 and 8,
    // so width 7, though 5 alone would round to 6.
    return QRect(left, top, scaled(r.x() + r.width(), percent) - left, scaled(r.y() + r.height(), percent) - top);
}

QFont scaledFont(const QFont& f, int percent) {
    QFont s = f;
    // pixelSize() is -1 for a font set in points.
    if (f.pixelSize() > 0) s.setPixelSize(std::max(1, scaled(f.pixelSize(), percent)));
    else s.setPointSizeF(f.pointSizeF() * percent / 100.0);
    s.setWordSpacing(f.wordSpacing() * percent / 100.0);
    return s;
}

int scaledLength(int pixels, int percent) {
    const int s = scaled(pixels, percent);
    return pixels > 0 ? std::max(1, s) : s;
}

}  // namespace motus::qt
