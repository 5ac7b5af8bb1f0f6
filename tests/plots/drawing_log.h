// Expected lines of a RecordingSurface log, written from plot coordinates.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "plots/surface.h"

namespace motus::testing {

// Two digits per channel: Color{250, 0, 0} gives "FA0000". The buffer holds six digits and the
// terminator.
inline std::string colorHex(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

inline std::string numbers(std::initializer_list<float> values) {
    std::string s;
    char buf[32];
    for (float v : values) {
        // Nine significant digits tell any two different floats apart; 0.2f prints as 0.200000003.
        // The leading space separates each number from what precedes it.
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        s += buf;
    }
    return s;
}

inline std::string line(float x1, float y1, float x2, float y2, Color c) {
    return "line" + numbers({x1, y1, x2, y2}) + " " + colorHex(c);
}

inline std::string circle(float x, float y, float r, Color c) {
    return "circle" + numbers({x, y, r}) + " " + colorHex(c);
}

inline std::string point(float x, float y, Color c) { return "point" + numbers({x, y}) + " " + colorHex(c); }

inline std::string scale(float l, float t, float r, float b) { return "scale" + numbers({l, t, r, b}); }

}  // namespace motus::testing
