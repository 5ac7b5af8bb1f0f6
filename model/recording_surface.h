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

    // The operations since the last take(), one per line:
    // "clear", "scale L T R B", "line X1 Y1 X2 Y2 RRGGBB", "circle X Y RADIUS RRGGBB",
    // "circle X Y RADIUS RRGGBB FROM TO", "point X Y RRGGBB"; numbers as %.9g.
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
        take(refused(x1) | refused(y1) | refused(x2) | refused(y2));
    }
    void circle(float x, float y, float r, Color) override {
        take(refused(x) | refused(y) | refused(r));
    }
    void arc(float x, float y, float r, Color, float from, float to) override {
        take(refused(x) | refused(y) | refused(r) | refused(from) | refused(to));
    }
    // The oscillogram draws up to sixteen points a step: only what is passed is checked.
    void point(float x, float y, Color) override { take(refused(x) | refused(y)); }
    unsigned long long operations() const { return ops_; }

private:
    // Every coordinate of an operation is tested without a branch between them.
    static bool refused(float v) { return !surfaceTakes(v); }
    void take(bool anyRefused) {
        if (anyRefused) [[unlikely]]
            throw SurfaceFault{};
        ++ops_;
    }
    unsigned long long ops_ = 0;
};

}  // namespace motus
