/*
 * Turns one drawing operation into a line of text, with the colour between two groups of numbers,
 * and hands the collected lines over on request.
 */
#include "recording_surface.h"

#include <cstdio>

namespace motus {

void RecordingSurface::record(const char* op, std::initializer_list<float> values, const Color* c,
                              std::initializer_list<float> tail) {
    std::string s = op;
    char buf[32];
    for (float v : values) {
        // Nine significant digits are enough to read the same float back.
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

std::vector<std::string> RecordingSurface::take() {
    std::vector<std::string> out;
    // The swap leaves the log empty, so the next take() starts with later operations.
    out.swap(log_);
    return out;
}

}  // namespace motus
