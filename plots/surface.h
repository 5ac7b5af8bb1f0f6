// A drawing surface: the operations the plots need, in the surface's user
// scale, with single-precision coordinates.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/fault.h"

namespace motus {

// A coordinate that a drawing surface cannot take.
struct SurfaceFault : Fault {};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Color, Color) = default;
};

inline constexpr Color kNearBlack{1, 0, 0};
inline constexpr Color kLightGrey{200, 200, 200};
inline constexpr Color kWhite{255, 255, 255};

// The largest magnitude of a coordinate or radius, in plot units, that a
// surface takes. The plots show about 20 plot units; a point a billion units
// away has no place on either picture (single precision resolves only tens of
// units there), while every scale a person would choose stays far inside, the
// preset's flight plotted as x on the oscillogram (about 6E+5) included.
inline constexpr float kMaxSurfaceCoordinate = 1.0e9f;

// A plot coordinate computed in double precision, as a surface receives it.
// A value beyond single precision becomes an infinity, which the surface
// refuses with the operation that carries it.
inline float plotUnits(double v) { return static_cast<float>(v); }

// The operations check their coordinates here, in one place, and throw
// SurfaceFault, drawing nothing, for one that is not finite or beyond the
// range above; an implementation draws what it is handed.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    void clear() { doClear(); }
    // The user scale: (left, top) - (right, bottom) span the surface.
    void setScale(float left, float top, float right, float bottom) {
        require(takes(left) && takes(top) && takes(right) && takes(bottom) && left != right && top != bottom);
        doSetScale(left, top, right, bottom);
    }
    void line(float x1, float y1, float x2, float y2, Color c) {
        require(takes(x1) && takes(y1) && takes(x2) && takes(y2));
        drawLine(x1, y1, x2, y2, c);
    }
    // The radius is measured along x.
    void circle(float x, float y, float radius, Color c) {
        require(takes(x) && takes(y) && takes(radius));
        drawCircle(x, y, radius, c);
    }
    // Arc counter-clockwise from angle `from` to angle `to` (radians from +x).
    void arc(float x, float y, float radius, Color c, float from, float to) {
        require(takes(x) && takes(y) && takes(radius) && takes(from) && takes(to));
        drawArc(x, y, radius, c, from, to);
    }
    void point(float x, float y, Color c) {
        require(takes(x) && takes(y));
        drawPoint(x, y, c);
    }

protected:
    virtual void doClear() = 0;
    virtual void doSetScale(float left, float top, float right, float bottom) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, Color c) = 0;
    virtual void drawCircle(float x, float y, float radius, Color c) = 0;
    virtual void drawArc(float x, float y, float radius, Color c, float from, float to) = 0;
    virtual void drawPoint(float x, float y, Color c) = 0;

private:
    // One comparison refuses infinities and, being false for NaN, NaN too.
    static bool takes(float v) { return std::fabs(v) <= kMaxSurfaceCoordinate; }
    static void require(bool ok) {
        if (!ok) [[unlikely]]
            throw SurfaceFault{};
    }
};

}  // namespace motus
