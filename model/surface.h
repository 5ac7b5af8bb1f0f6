// A drawing surface: the operations the plots need, in the surface's user
// scale, with single-precision coordinates.
#pragma once

#include <cmath>
#include <cstdint>

#include "fault.h"

namespace motus {

// Four bytes wide, so that a colour travels in one register as one constant
// rather than being put together from three bytes at every call.
struct alignas(4) Color {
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
// preset's flight plotted as x on the oscillogram (about 6E+5) included. The
// desktop surface clips in plot units before mapping to pixels, so it takes
// the whole range.
inline constexpr float kMaxSurfaceCoordinate = 1.0e9f;

// Whether a surface takes this coordinate (finite and within the range above):
// the one comparison refuses infinities and, being false for NaN, NaN too.
inline bool surfaceTakes(float v) { return std::fabs(v) <= kMaxSurfaceCoordinate; }

// A plot coordinate computed in double precision, as the surface receives it:
// a value that does not fit single precision is refused here already.
inline float toSurface(double v);

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    // Every operation but clear throws SurfaceFault for a coordinate that
    // surfaceTakes refuses, and then draws nothing.
    virtual void clear() = 0;
    virtual void setScale(float left, float top, float right, float bottom) = 0;
    virtual void line(float x1, float y1, float x2, float y2, Color c) = 0;
    virtual void circle(float x, float y, float radius, Color c) = 0;
    // Arc counter-clockwise from angle `from` to angle `to` (radians from +x).
    virtual void arc(float x, float y, float radius, Color c, float from, float to) = 0;
    virtual void point(float x, float y, Color c) = 0;

    // Several primitives in one call, with the result and the faults of the
    // single operations one after the other: those before a refused one stay
    // drawn, the refused one and those after it are not.
    //
    // Two circles about one centre: a circle with its centre mark.
    virtual void circles(float x, float y, float r1, float r2, Color c) = 0;
    // Three points at one abscissa: the parts of a vector quantity at one time.
    virtual void points(float x, float y1, Color c1, float y2, Color c2, float y3, Color c3) = 0;
};

inline float toSurface(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) throw SurfaceFault{};
    return f;
}

}  // namespace motus
