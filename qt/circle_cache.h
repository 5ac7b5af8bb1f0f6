// Which thin circles a drawing surface must really set into its pixels. The
// moving source is painted over in white and drawn anew at every plotting
// call, mostly on the very same pixels: a circle waits until something else
// is drawn or the picture is shown, a later circle on the same pixels
// replaces it, and a circle whose pixels still hold its colour is not set
// again.
#pragma once

#include <QRgb>

#include <array>
#include <functional>
#include <span>

namespace motus::qt {

// A circle in device pixels: centre, radius, the width of its pen, colour.
struct RasterCircle {
    int cx, cy, r, pen;
    QRgb rgb;
};

class CircleCache {
public:
    // set: sets the pixels of a circle. Off: every circle is set at once.
    enum class Mode { On, Off };
    explicit CircleCache(std::function<void(const RasterCircle&)> set, Mode mode = Mode::On);

    void circle(const RasterCircle& c);
    // Before anything else sets the pixels x0..x1, y0..y1 (inclusive).
    void drawingOn(int x0, int y0, int x1, int y1);
    // Before drawing that may cover every pixel or replaces them all.
    void drawingEverywhere();
    // Sets the waiting circles, as before the image is shown.
    void flush();
    // The circles not yet set, in the order drawn.
    std::span<const RasterCircle> waiting() const { return {waiting_.data(), static_cast<std::size_t>(waitingCount_)}; }

private:
    void set(const RasterCircle& c);

    std::function<void(const RasterCircle&)> set_;
    Mode mode_;
    std::array<RasterCircle, 4> waiting_{};
    int waitingCount_ = 0;
    // Circles whose pixels all hold their colour since they were set.
    std::array<RasterCircle, 4> intact_{};
    int intactCount_ = 0;
};

}  // namespace motus::qt
