/*
 * Turns ranges of data into what an axis shows. shownSpan and equalScales settle the span,
 * tickStep picks a step for it, tickValues walks the span by that step, and the label functions
 * take the same step to decide how many digits they print. For a relative view, toRelative
 * rewrites the points in place and returns the scale that signedLogTicks needs to place its
 * decades.
 */
#include "plots/axis.h"

#include <cstdio>
#include <cstring>

#include "model/run_warnings.h"

namespace motus {

namespace {

// floor(log10(x)) as an int, held to +-400 beyond the double range.
int decade(double x) {
    const double d = std::floor(std::log10(x));
    // Negated so that NaN lands here as well as the minus infinity of x = 0; converting either to
    // int would be undefined.
    if (!(d > -400)) return -400;
    return d < 400 ? static_cast<int>(d) : 400;
}

std::string printed(const char* format, int digits, double v) {
    // The first call only measures. The format must take an int precision and then a double.
    const int n = std::snprintf(nullptr, 0, format, digits, v);
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format, digits, v);
    return out;
}

// printf's text of v with that many digits after the point; an exact tie
// rounds away from zero (printf would round it to even).
std::string rounded(const char* format, int digits, double v) {
    // Every double's decimal expansion ends within 1100 digits.
    const std::string exact = printed(format, 1100, v);
    const std::size_t point = exact.find('.');
    // With 2 digits, 0.125 prints exactly as 0.125000…: a 5 followed by zeros alone is a tie, so v
    // moves one double away from zero and gives 0.13, not 0.12.
    if (point != std::string::npos && point + 1 + digits < exact.size() && exact[point + 1 + digits] == '5') {
        std::size_t i = point + 2 + digits;
        while (i < exact.size() && exact[i] == '0') ++i;
        if (i == exact.size() || exact[i] == 'E') v = std::nextafter(v, std::copysign(INFINITY, v));
    }
    return printed(format, digits, v);
}

}  // namespace

Span shownSpan(Span s, double least, double share, double pad) {
    // A single value 50 with least 1 and share 0.1 opens by 5 to 45…55; a pad of 0.05 then makes
    // it 44.5…55.5.
    if (!(s.hi > s.lo)) {
        const double d = std::max(least, std::fabs(s.lo) * share);
        s.lo -= d;
        s.hi += d;
    }
    const double margin = (s.hi - s.lo) * pad;
    s.lo -= margin;
    s.hi += margin;
    return s;
}

void equalScales(Span& x, Span& y, double width, double height) {
    // The axis with more units per pixel sets the scale, so neither span shrinks: 10 by 4 units on
    // a square plot become 10 by 10.
    const double k = std::max((x.hi - x.lo) / width, (y.hi - y.lo) / height);
    const double cx = (x.lo + x.hi) / 2, cy = (y.lo + y.hi) / 2;
    x.lo = cx - k * width / 2;
    x.hi = cx + k * width / 2;
    y.lo = cy - k * height / 2;
    y.hi = cy + k * height / 2;
}

double tickStep(double width, int n) {
    // Rounds up to the next round step: a width of 18 in 5 parts gives 3.6, so the step is 5; 7.4
    // would give 10.
    const double raw = width / std::max(1, n);
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

std::vector<double> tickValues(Span s, double step) {
    std::vector<double> out;
    for (double v = std::ceil(s.lo / step) * step; v <= s.hi; v += step) {
        out.push_back(v);
        // Without this, a v that the step no longer changes would never pass hi.
        if (v + step == v) break;
    }
    return out;
}

std::string tickLabel(double v, double step, char separator) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // Repeated addition in tickValues can leave a tiny remainder where zero belongs.
    if (std::fabs(v) < step * 1e-6) return "0";
    const int stepDecade = decade(step);
    const int valueDecade = decade(std::fabs(v));
    std::string t;
    if (valueDecade >= -3 && valueDecade < 6) {
        t = rounded("%.*f", std::clamp(-stepDecade, 0, 15), v);
    } else {
        // For 1.62E+11 and a step of 1E+9 the decades 11 and 9 leave 2 digits after the point.
        t = rounded("%.*E", std::clamp(valueDecade - stepDecade, 0, 15), v);
        // One exponent digit where one will do: "E+11", "E-5".
        const std::size_t e = t.find('E');
        if (e != std::string::npos && t[e + 2] == '0') t.erase(e + 2, 1);
    }
    if (t.find_first_of("123456789") == std::string::npos) return "0";
    if (separator != '.') std::replace(t.begin(), t.end(), '.', separator);
    return t;
}

std::string roughTickLabel(double v, double step, char separator) {
    if (std::fabs(v) < step * 1e-9) return roughNumber(0, separator);
    // For 3600.15 and a step of 0.05 the decades are 3 and -2, so 6 significant digits; 17 are
    // enough to tell any two doubles apart.
    const int digits = std::clamp(decade(std::fabs(v)) - decade(step) + 1, 3, 17);
    if (digits == 3) return roughNumber(v, separator);
    // More digits, as few as tell this tick from the next, in the same form.
    std::string t = printed("%.*g", digits, v);
    const std::size_t e = t.find('e');
    if (e != std::string::npos) {
        t[e] = 'E';
        std::size_t first = e + 2;
        while (first + 1 < t.size() && t[first] == '0') t.erase(first, 1);
    }
    if (separator != '.') std::replace(t.begin(), t.end(), '.', separator);
    return t;
}

SignedLog toRelative(std::vector<BarPoint>& points, BarPoint& base) {
    const double b = base.y, scale = std::fabs(base.y);
    double nearest = INFINITY;
    for (const BarPoint& q : points)
        if (q.y != b) nearest = std::min(nearest, std::fabs(q.y - b) / scale);
    // With base 100 and points 100 and 101 the smallest nonzero distance is 0.01, so the floor is
    // 0.001 and 101 lands at log10(11), about 1.04.
    const SignedLog log{std::isfinite(nearest) ? nearest / 10 : 1e-12};
    const auto relative = [&](const BarPoint& q) {
        const double d = (q.y - b) / scale, e = (q.hi - q.y) / scale;
        return BarPoint{q.x, log(d), log(d - e), log(d + e)};
    };
    for (BarPoint& q : points) q = relative(q);
    base = relative(base);
    return log;
}

std::vector<Tick> signedLogTicks(const SignedLog& scale, Span shown) {
    std::vector<Tick> ticks{{0.0, "0"}};
    const double first = std::ceil(std::log10(scale.floor));
    // A floor of 0.002 starts at 1E-2, the first whole decade above it. The bounds keep the cast
    // in range, and a start of 3 leaves just the zero tick.
    for (int k = first > -400 ? static_cast<int>(std::min(first, 3.0)) : -400; k <= 2; ++k)
        for (int sign : {1, -1}) {
            const double y = scale(sign * std::pow(10.0, k));
            if (y >= shown.lo && y <= shown.hi) ticks.push_back({y, (sign < 0 ? "-1E" : "1E") + std::to_string(k)});
        }
    // Each decade was added as a positive and negative pair, so the order from the lowest up is
    // made here.
    std::sort(ticks.begin(), ticks.end(),
              [](const Tick& a, const Tick& b) { return a.at < b.at || (a.at == b.at && a.text < b.text); });
    return ticks;
}

}  // namespace motus
