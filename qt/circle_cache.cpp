#include "circle_cache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace motus::qt {

namespace {

// Every pixel a circle sets lies within this ring about its centre: the
// midpoint algorithm keeps within half a pixel of the radius, and each pixel
// is a square as wide as the pen.
struct Ring {
    double x, y, inner, outer;
};

Ring ringOf(const RasterCircle& c) {
    const double margin = 2 + 1.5 * c.pen;
    return {static_cast<double>(c.cx), static_cast<double>(c.cy), std::max(0.0, c.r - margin), c.r + margin};
}

bool mayMeet(const Ring& a, const Ring& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    const double d2 = dx * dx + dy * dy;
    const double apart = a.outer + b.outer, inA = a.inner - b.outer, inB = b.inner - a.outer;
    return d2 <= apart * apart && (inA <= 0 || d2 >= inA * inA) && (inB <= 0 || d2 >= inB * inB);
}

// Whether the pixels x0..x1, y0..y1 (inclusive) may meet the ring.
bool mayMeet(const Ring& a, int x0, int y0, int x1, int y1) {
    const double nx = std::clamp(a.x, double(x0), double(x1)) - a.x;
    const double ny = std::clamp(a.y, double(y0), double(y1)) - a.y;
    const double fx = std::max(std::fabs(x0 - a.x), std::fabs(x1 - a.x));
    const double fy = std::max(std::fabs(y0 - a.y), std::fabs(y1 - a.y));
    return nx * nx + ny * ny <= a.outer * a.outer && fx * fx + fy * fy >= a.inner * a.inner;
}

bool samePixels(const RasterCircle& a, const RasterCircle& b) {
    return a.cx == b.cx && a.cy == b.cy && a.r == b.r && a.pen == b.pen;
}

// Keeps the circles of list[0..count) for which meets(circle) does not hold.
template <class Meets>
void forget(std::array<RasterCircle, 4>& list, int& count, Meets meets) {
    count = static_cast<int>(std::remove_if(list.begin(), list.begin() + count, meets) - list.begin());
}

}  // namespace

CircleCache::CircleCache(std::function<void(const RasterCircle&)> set, Mode mode)
    : set_(std::move(set)), mode_(mode) {}

void CircleCache::circle(const RasterCircle& c) {
    if (mode_ == Mode::Off) {
        set_(c);
        return;
    }
    // A later circle on the same pixels paints over all of the waiting one.
    forget(waiting_, waitingCount_, [&](const RasterCircle& w) { return samePixels(w, c); });
    if (waitingCount_ == static_cast<int>(waiting_.size())) flush();
    waiting_[waitingCount_++] = c;
}

void CircleCache::drawingOn(int x0, int y0, int x1, int y1) {
    flush();
    forget(intact_, intactCount_, [&](const RasterCircle& k) { return mayMeet(ringOf(k), x0, y0, x1, y1); });
}

void CircleCache::drawingEverywhere() {
    flush();
    intactCount_ = 0;
}

void CircleCache::flush() {
    const int n = waitingCount_;
    waitingCount_ = 0;
    for (int i = 0; i < n; ++i) set(waiting_[i]);
}

void CircleCache::set(const RasterCircle& c) {
    for (int i = 0; i < intactCount_; ++i)
        if (samePixels(intact_[i], c) && intact_[i].rgb == c.rgb) return;
    const Ring ring = ringOf(c);
    forget(intact_, intactCount_, [&](const RasterCircle& k) { return mayMeet(ring, ringOf(k)); });
    if (intactCount_ == static_cast<int>(intact_.size())) intactCount_ = 0;
    intact_[intactCount_++] = c;
    set_(c);
}

}  // namespace motus::qt
