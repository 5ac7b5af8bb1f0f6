// The frames of both plots as a person sees them: the scale, a grid of a unit
// in two shades, the axes, and the clear command that draws them afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_log.h"
#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/experiment.h"
#include "plots/plots.h"

namespace motus {
namespace {

namespace t = motus::testing;
using Log = std::vector<std::string>;

struct Line {
    float x1, y1, x2, y2;
    std::string color;
    bool level() const { return y1 == y2; }
    bool upright() const { return x1 == x2; }
};

// The lines of a frame, after the scale that must come first.
std::vector<Line> frameLines(const Log& log, const std::string& scale) {
    std::vector<Line> lines;
    EXPECT_FALSE(log.empty());
    if (log.empty()) return lines;
    EXPECT_EQ(log.front(), scale);
    for (std::size_t i = 1; i < log.size(); ++i) {
        Line l{};
        std::string op;
        std::istringstream in(log[i]);
        in >> op >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.color;
        EXPECT_EQ(op, "line") << log[i];
        EXPECT_TRUE(l.level() != l.upright()) << "neither level nor upright: " << log[i];
        lines.push_back(l);
    }
    return lines;
}

bool isWhole(float v) { return v == std::round(v); }

struct FramesTest : ::testing::Test {
    HeadlessWindow win;
    RecordingSurface picture1, picture2;
    Experiment ex{win};
    Plots plots{ex, picture1, picture2};
};

// The trajectory plot spans x from -10 to 10 and y from -13 to 10.
const std::string kTrajectoryScale = t::scale(-10, 10, 10, -13);
const std::string kOscillogramScale = t::scale(0, 4, 14, -4);

TEST_F(FramesTest, TrajectoryFrameIsALightUnitGridUnderNearBlackAxes) {
    plots.DrawTrajectoryFrame();
    const std::vector<Line> lines = frameLines(picture1.take(), kTrajectoryScale);
    ASSERT_EQ(lines.size(), 24u + 21u + 2u);
    EXPECT_TRUE(picture2.log().empty());

    // Every grid line crosses the whole plot at a whole unit; together they
    // take every whole unit once.
    std::set<float> rows, columns;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        const Line& l = lines[i];
        EXPECT_EQ(l.color, t::colorHex(kLightGrey)) << i;
        if (l.level()) {
            EXPECT_TRUE(l.x1 == -10 && l.x2 == 10) << i;
            EXPECT_TRUE(isWhole(l.y1) && l.y1 >= -13 && l.y1 <= 10) << l.y1;
            rows.insert(l.y1);
        } else {
            EXPECT_TRUE(l.y1 == -13 && l.y2 == 10) << i;
            EXPECT_TRUE(isWhole(l.x1) && l.x1 >= -10 && l.x1 <= 10) << l.x1;
            columns.insert(l.x1);
        }
    }
    EXPECT_EQ(rows.size(), 24u);
    EXPECT_EQ(columns.size(), 21u);

    // The axes come last, over the grid.
    const Line& xAxis = lines[lines.size() - 2];
    const Line& yAxis = lines.back();
    EXPECT_EQ(xAxis.color, t::colorHex(kNearBlack));
    EXPECT_EQ(yAxis.color, t::colorHex(kNearBlack));
    EXPECT_TRUE(xAxis.level() && xAxis.y1 == 0 && xAxis.x1 == -10 && xAxis.x2 == 10);
    EXPECT_TRUE(yAxis.upright() && yAxis.x1 == 0 && yAxis.y1 == -13 && yAxis.y2 == 10);
}

TEST_F(FramesTest, OscillogramFrameHasADarkGridALightZeroLineAndNothingOnItsEdges) {
    plots.DrawOscillogramFrame();
    const std::vector<Line> lines = frameLines(picture2.take(), kOscillogramScale);
    EXPECT_TRUE(picture1.log().empty());

    int zeroLines = 0;
    std::set<float> rows, columns;
    for (const Line& l : lines) {
        if (l.level()) {
            EXPECT_TRUE(l.x1 == 0 && l.x2 == 14) << l.y1;
            if (l.y1 == 0) {
                EXPECT_EQ(l.color, t::colorHex(kLightGrey));
                ++zeroLines;
                continue;
            }
            rows.insert(l.y1);
        } else {
            EXPECT_TRUE(l.y1 == -4 && l.y2 == 4) << l.x1;
            columns.insert(l.x1);
        }
        EXPECT_EQ(l.color, t::colorHex(kNearBlack));
    }
    EXPECT_EQ(zeroLines, 1);
    // A line a unit apart in height, every second unit in time, none on an edge.
    EXPECT_EQ(rows, (std::set<float>{-3, -2, -1, 1, 2, 3}));
    EXPECT_EQ(columns, (std::set<float>{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(lines.size(), 1 + rows.size() + columns.size());
}

TEST_F(FramesTest, ClearWipesBothPlotsAndRedrawsTheFramesIdenticallyEachTime) {
    plots.DrawTrajectoryFrame();
    plots.DrawOscillogramFrame();
    const Log frame1 = picture1.take(), frame2 = picture2.take();

    // Something drawn before, and scales typed differently, change nothing.
    picture1.point(1, 1, kWhite);
    win.setText(Ctl::Text29, "0,001");
    ex.st.Mx = 1000;
    picture1.take();

    Log want1{"clear"}, want2{"clear"};
    want1.insert(want1.end(), frame1.begin(), frame1.end());
    want2.insert(want2.end(), frame2.begin(), frame2.end());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        plots.Command5Click();
        EXPECT_EQ(picture1.take(), want1);
        EXPECT_EQ(picture2.take(), want2);
    }
    EXPECT_TRUE(win.messages().empty());
}

}  // namespace
}  // namespace motus
