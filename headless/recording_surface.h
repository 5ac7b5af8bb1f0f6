// A drawing surface that counts what it draws and, when asked to, logs every
// operation: the driver and the tests read the log; long runs and the
// benchmarks draw without a growing one.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "plots/surface.h"

namespace motus {

class RecordingSurface final : public DrawingSurface {
public:
    enum class Keep { Log, CountOnly };
    explicit RecordingSurface(Keep keep = Keep::Log) : keepLog_(keep == Keep::Log) {}

    // The operations since the last take(), one per line:
    // "clear", "scale L T R B", "line X1 Y1 X2 Y2 RRGGBB", "circle X Y RADIUS RRGGBB",
    // "circle X Y RADIUS RRGGBB FROM TO", "point X Y RRGGBB"; numbers as %.9g.
    std::vector<std::string> take();
    const std::vector<std::string>& log() const { return log_; }
    // Every operation drawn, the clearing and scaling included.
    unsigned long long operations() const { return ops_; }

protected:
    // Counting only, a long run draws at the cost of the calls.
    void doClear() override {
        if (count()) record("clear", {});
    }
    void doSetScale(float left, float top, float right, float bottom) override {
        if (count()) record("scale", {left, top, right, bottom});
    }
    void drawLine(float x1, float y1, float x2, float y2, Color c) override {
        if (count()) record("line", {x1, y1, x2, y2}, &c);
    }
    void drawCircle(float x, float y, float radius, Color c) override {
        if (count()) record("circle", {x, y, radius}, &c);
    }
    void drawArc(float x, float y, float radius, Color c, float from, float to) override {
        if (count()) record("circle", {x, y, radius}, &c, {from, to});
    }
    void drawPoint(float x, float y, Color c) override {
        if (count()) record("point", {x, y}, &c);
    }

private:
    // Counts an operation; whether it is to be logged.
    bool count() {
        ++ops_;
        return keepLog_;
    }
    void record(const char* op, std::initializer_list<float> values, const Color* c = nullptr,
                std::initializer_list<float> tail = {});

    bool keepLog_;
    unsigned long long ops_ = 0;
    std::vector<std::string> log_;
};

}  // namespace motus
