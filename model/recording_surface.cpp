/*
 * Turns drawing primitives into lines of text in log_, which take() hands over. A primitive with
 * coordinates passes them through require before format builds its line, so a refused one throws
 * and adds nothing. Calls of several primitives go through the single ones.
 */
#include "recording_surface.h"

#include <cstdio>

namespace motus {

namespace {

void require(std::initializer_list<float> values) {
    for (float v : values)
        if (!surfaceTakes(v)) throw SurfaceFault{};
}

std::string colorText(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

// The tail follows the colour, as an arc's two angles do; a null c leaves the colour out, as for a
// scale.
std::string format(const char* op, std::initializer_list<float> values, const Color* c = nullptr,
                   std::initializer_list<float> tail = {}) {
    std::string s = op;
    char buf[32];
    for (float v : values) {
        // Nine significant digits identify a float exactly: 0.1f is logged as 0.100000001.
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        s += buf;
    }
    if (c) s += " " + colorText(*c);
    for (float v : tail) {
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        s += buf;
    }
    return s;
}

}  // namespace

void RecordingSurface::clear() { log_.emplace_back("clear"); }

void RecordingSurface::setScale(float left, float top, float right, float bottom) {
    require({left, top, right, bottom});
    log_.push_back(format("scale", {left, top, right, bottom}));
}

void RecordingSurface::line(float x1, float y1, float x2, float y2, Color c) {
    require({x1, y1, x2, y2});
    log_.push_back(format("line", {x1, y1, x2, y2}, &c));
}

void RecordingSurface::circle(float x, float y, float radius, Color c) {
    require({x, y, radius});
    log_.push_back(format("circle", {x, y, radius}, &c));
}

void RecordingSurface::arc(float x, float y, float radius, Color c, float from, float to) {
    require({x, y, radius, from, to});
    log_.push_back(format("circle", {x, y, radius}, &c, {from, to}));
}

void RecordingSurface::point(float x, float y, Color c) {
    require({x, y});
    log_.push_back(format("point", {x, y}, &c));
}

// A refused r2 throws with the first circle already logged.
void RecordingSurface::circles(float x, float y, float r1, float r2, Color c) {
    circle(x, y, r1, c);
    circle(x, y, r2, c);
}

// Stops at the first refused point: a bad y2 leaves the y1 point logged and y3 untried.
void RecordingSurface::points(float x, float y1, Color c1, float y2, Color c2, float y3, Color c3) {
    point(x, y1, c1);
    point(x, y2, c2);
    point(x, y3, c3);
}

std::vector<std::string> RecordingSurface::take() {
    std::vector<std::string> out;
    // The swap empties log_ without copying its strings.
    out.swap(log_);
    return out;
}

}  // namespace motus
