// What the tests of the CSV tables share: an RFC 4180 reader that checks
// the byte-order mark and the CRLF line ends, a number read back in either
// style, a bit-for-bit comparison, and the whole program on a form.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "files/csv.h"
#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "program/program.h"

namespace motus {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180 with CRLF line ends; the byte-order mark must be there.
inline Rows parseCsv(const std::string& text, char sep) {
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    Rows rows(1);
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty() && !wasQuoted) << "a quote inside a field";
            quoted = wasQuoted = true;
        } else if (c == sep) {
            rows.back().push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR";
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            wasQuoted = false;
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.empty() && rows.back().empty()) << "the text does not end with a line end";
    rows.pop_back();
    return rows;
}

inline double parseValue(std::string t, CsvStyle style) {
    if (style == CsvStyle::SemicolonComma) {
        EXPECT_EQ(t.find('.'), std::string::npos) << t;
        std::replace(t.begin(), t.end(), ',', '.');
    }
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == t.data() + t.size()) << "no number: " << t;
    return v;
}

// Bit for bit, so that -0 and 0 differ.
inline void expectSameDouble(double got, double want, const std::string& what) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << what << ": " << got << " against " << want;
}

struct Form {
    explicit Form(char separator = ',') : win(separator), program(win, picture1, picture2) { program.load(); }

    // A run of n steps from the start.
    void run(unsigned long long n) {
        const unsigned long long last = win.eventCount() + n;
        win.onEvents = [last](unsigned long long k) { return k < last; };
        program.press(Ctl::Command1);
        win.onEvents = {};
    }

    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program;
};

inline constexpr CsvStyle kStyles[] = {CsvStyle::SemicolonComma, CsvStyle::CommaPoint};

}  // namespace motus
