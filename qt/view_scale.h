// The scale of the windows, for a projector or a distant screen: one factor
// on the design's positions, sizes and fonts, remembered between starts.
#pragma once

#include <QFont>
#include <QRect>

#include <array>

namespace motus::qt {

// "Вид" > "Масштаб", in per cent; 100 is the window as designed.
inline constexpr std::array<int, 5> kScalePercents{100, 125, 150, 175, 200};

// The scale remembered under "scale"; 100 when it is absent, not a number or
// not one of the menu's.
int storedScalePercent();
void storeScalePercent(int percent);

// A rectangle of the window at 100 %, scaled. Its edges are rounded rather
// than its size, so that controls apart at 100 % stay apart.
QRect scaledRect(const QRect& r, int percent);
QFont scaledFont(const QFont& f, int percent);
// A length in pixels at 100 %, scaled and rounded; at least 1 when it was.
int scaledLength(int pixels, int percent);

}  // namespace motus::qt
