// The arithmetic of a plot's axes, without a toolkit: the span the data
// take, opened and padded; round tick steps and their values; tick labels;
// the signed logarithmic scale of a relative view; value to pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace motus {

// The values an axis takes, lo to hi; empty until it takes one.
struct Span {
    double lo = INFINITY, hi = -INFINITY;
    void take(double low, double high) {
        lo = std::min(lo, low);
        hi = std::max(hi, high);
    }
    void take(double v) { take(v, v); }
    bool empty() const { return !(hi >= lo); }
    double width() const { return hi - lo; }
};

// The span an axis shows: one value (or none) opened by the larger of least
// and share times its magnitude on either side, so that it has a width; then
// pad times the width added on either side, so that no point sits on the
// frame.
Span shownSpan(Span data, double least, double share, double pad);

// Widens one of two spans about its middle so that a unit is as long on both
// axes of a width by height plot: a path keeps its shape.
void equalScales(Span& x, Span& y, double width, double height);

// A round step cutting a width into about n parts: 1, 2 or 5 times a power
// of ten.
double tickStep(double width, int n);

// The multiples of step in the span, from the lowest up, each the one before
// plus step. A step too small to move a value any more ends them.
std::vector<double> tickValues(Span s, double step);

// A tick's label with as many digits as the step needs, so that two ticks
// never read the same: plain decimals for magnitudes from 1E-3 below 1E+6,
// else the exponent form ("1,62E+11"); a label that rounds to zero reads
// "0", never "-0". A tie rounds away from zero.
std::string tickLabel(double v, double step, char decimalSeparator);

// A tick's label to three significant digits ("2,5E+8", "0,05"), more where
// the step is finer, so that two ticks never read the same ("3600,15"); a
// tick within a billionth of a step of zero reads "0".
std::string roughTickLabel(double v, double step, char decimalSeparator);

// Values of a span onto pixels: lo at origin, hi at origin + length (a
// negative length for a y axis, whose pixels grow downwards).
struct PixelScale {
    Span span;
    double origin = 0, length = 1;
    double operator()(double v) const { return origin + (v - span.lo) / (span.hi - span.lo) * length; }
    // How many pixels an extent of values covers.
    double pixels(double extent) const { return extent / (span.hi - span.lo) * std::fabs(length); }
};

// d on a signed logarithmic scale, log10(1 + |d| / floor) with d's sign:
// nearly linear below the floor, by decades above it, so that 0, 1E-4 and
// 0,5 all stand apart.
struct SignedLog {
    double floor = 1;
    double operator()(double d) const { return std::copysign(std::log10(1 + std::fabs(d) / floor), d); }
    double inverse(double s) const { return std::copysign(floor * (std::pow(10.0, std::fabs(s)) - 1), s); }
};

// A value with its error bar from lo to hi.
struct BarPoint {
    double x, y, lo, hi;
};
inline BarPoint barPoint(double x, double y, double error) { return {x, y, y - error, y + error}; }

// The points and the base relative to the base, d = (y - base) / |base| and
// their bars likewise, on a signed log scale whose floor is a decade below the
// smallest nonzero |d| of the points (1E-12 when there is none); the base
// itself goes to 0. The base's y must not be 0.
SignedLog toRelative(std::vector<BarPoint>& points, BarPoint& base);

struct Tick {
    double at;
    std::string text;
};
// The ticks of a signed log axis: 0 and +-1E<k> for the decades from the
// floor's up to 1E2 that fall in the span, from the lowest up.
std::vector<Tick> signedLogTicks(const SignedLog& scale, Span shown);

}  // namespace motus
