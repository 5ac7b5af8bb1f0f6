#include "recording_surface.h"

#include <cstdio>

namespace motus {

void RecordingSurface::record(const char* op, std::initializer_list<float> values, const Color* c,
                              std::initializer_list<float> tail) {
    ++ops_;
    if (!keepLog_) return;
    std::string s = op;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        s += buf;
    }
    if (c) {
        std::snprintf(buf, sizeof buf, " %02X%02X%02X", c->r, c->g, c->b);
        s += buf;
    }
    for (float v : tail) {
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        s += buf;
    }
    log_.push_back(std::move(s));
}

void RecordingSurface::doClear() { record("clear", {}); }

void RecordingSurface::doSetScale(float left, float top, float right, float bottom) {
    record("scale", {left, top, right, bottom});
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, Color c) {
    record("line", {x1, y1, x2, y2}, &c);
}

void RecordingSurface::drawCircle(float x, float y, float radius, Color c) { record("circle", {x, y, radius}, &c); }

void RecordingSurface::drawArc(float x, float y, float radius, Color c, float from, float to) {
    record("circle", {x, y, radius}, &c, {from, to});
}

void RecordingSurface::drawPoint(float x, float y, Color c) { record("point", {x, y}, &c); }

std::vector<std::string> RecordingSurface::take() {
    std::vector<std::string> out;
    out.swap(log_);
    return out;
}

}  // namespace motus
