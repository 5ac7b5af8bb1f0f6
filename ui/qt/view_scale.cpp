/*
 * Scales geometry and fonts by a percentage the caller passes, and keeps the chosen one in two
 * independent places: QSettings between starts and a variable for the current run.
 */
#include "view_scale.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace motus::qt {

namespace {

constexpr auto kKey = "scale";

QSettings settings() { return QSettings(QStringLiteral("Motus2"), QStringLiteral("motus2")); }

bool offered(int percent) { return std::ranges::find(kScalePercents, percent) != kScalePercents.end(); }

int scaled(int v, int percent) { return static_cast<int>(std::lround(v * percent / 100.0)); }

int current = 100;

}  // namespace

int storedScalePercent() {
    bool ok = false;
    const int percent = settings().value(kKey).toString().toInt(&ok);
    return ok && offered(percent) ? percent : 100;
}

// Written unchecked; storedScalePercent() does the checking on reading.
void storeScalePercent(int percent) { settings().setValue(kKey, percent); }

QRect scaledRect(const QRect& r, int percent) {
    // At 125 %, x 1 and width 1 give edges 1 and 3 (2.5 rounds up), so a neighbour at x 2 still
    // starts where this ends.
    const int left = scaled(r.x(), percent);
    const int top = scaled(r.y(), percent);
    return QRect(left, top, scaled(r.x() + r.width(), percent) - left, scaled(r.y() + r.height(), percent) - top);
}

QFont scaledFont(const QFont& f, int percent) {
    QFont s = f;
    // pixelSize() is -1 for a font sized in points.
    if (f.pixelSize() > 0) s.setPixelSize(std::max(1, scaled(f.pixelSize(), percent)));
    else s.setPointSizeF(f.pointSizeF() * percent / 100.0);
    // Word spacing is absolute, so it wouldn't follow the font size.
    s.setWordSpacing(f.wordSpacing() * percent / 100.0);
    return s;
}

int scaledLength(int pixels, int percent) {
    const int s = scaled(pixels, percent);
    return pixels > 0 ? std::max(1, s) : s;
}

int currentScalePercent() { return current; }
void setCurrentScalePercent(int percent) { current = offered(percent) ? percent : 100; }

}  // namespace motus::qt
