// A drawing surface that logs every operation, for the driver and the tests,
// and one that only checks its coordinates, for long runs.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "surface.h"

namespace motus {

class RecordingSurface : public DrawingSurface {
public:
    void clear() override;
    void setScale(float left, float top, float right, float bottom) override;
    void line(float x1, float y1, float x2, float y2, Color c) override;
    void circle(float x, float y, float radius, Color c) override;
    void arc(float x, float y, float radius, Color c, float from, float to) override;
    void point(float x, float y, Color c) override;
    void circles(float x, float y, float r1, float r2, Color c) override;
    void points(float x, float y1, Color c1, float y2, Color c2, float y3, Color c3) override;

    // The operations since the last take(), one per line:
    // "clear", "scale L T R B", "line X1 Y1 X2 Y2 RRGGBB", "circle X Y RADIUS RRGGBB",
    // "circle X Y RADIUS RRGGBB FROM TO", "point X Y RRGGBB"; numbers as %.9g.
    // A call of several primitives logs each of them.
    std::vector<std::string> take();
    const std::vector<std::string>& log() const { return log_; }

private:
    std::vector<std::string> log_;
};

// Checks every coordinate as a real surface does and keeps nothing.
class CheckingSurface final : public DrawingSurface {
public:
    void clear() override {}
    void setScale(float, float, float, float) override {}
    void line(float x1, float y1, float x2, float y2, Color) override {
        if (!(surfaceTakes(x1) && surfaceTakes(y1) && surfaceTakes(x2) && surfaceTakes(y2))) refuse(0);
        ++ops_;
    }
    void circle(float x, float y, float r, Color) override {
        if (!(surfaceTakes(x) && surfaceTakes(y) && surfaceTakes(r))) refuse(0);
        ++ops_;
    }
    void arc(float x, float y, float r, Color, float from, float to) override {
        if (!(surfaceTakes(x) && surfaceTakes(y) && surfaceTakes(r) && surfaceTakes(from) && surfaceTakes(to)))
            refuse(0);
        ++ops_;
    }
    void point(float x, float y, Color) override {
        if (!(surfaceTakes(x) && surfaceTakes(y))) refuse(0);
        ++ops_;
    }
    void circles(float x, float y, float r1, float r2, Color) override {
        if (!(surfaceTakes(x) && surfaceTakes(y) && surfaceTakes(r1))) refuse(0);
        if (!surfaceTakes(r2)) refuse(1);
        ops_ += 2;
    }
    // A refused abscissa refuses the first point already.
    void points(float x, float y1, Color, float y2, Color, float y3, Color) override {
        if (!(surfaceTakes(x) && surfaceTakes(y1))) refuse(0);
        if (!surfaceTakes(y2)) refuse(1);
        if (!surfaceTakes(y3)) refuse(2);
        ops_ += 3;
    }
    unsigned long long operations() const { return ops_; }

private:
    // Counts what the call drew before the refused primitive and throws. Out
    // of line, so that a check costs one comparison and one untaken branch a
    // coordinate.
    [[noreturn, gnu::noinline, gnu::cold]] void refuse(unsigned drawn) {
        ops_ += drawn;
        throw SurfaceFault{};
    }
    unsigned long long ops_ = 0;
};

}  // namespace motus
