// The guide's start direction towards the end point, against the tangent of
// the circle found by plain analytic geometry from the start, the end and the
// centre's abscissa, in the sense that meets the end condition at the end
// point; the straight guide towards the end point; none in free motion.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "model/number_text.h"

namespace motus {
namespace {

struct Point {
    double x, y;
};

// The centre of the circle through s and e whose centre has the abscissa x4:
// the point of x = x4 as far from both. Level ends take the radius r4 and
// the centre below the chord.
Point centre(Point s, Point e, double x4, double r4) {
    if (s.y == e.y) {
        const double half = (e.x - s.x) / 2;
        return {s.x + half, s.y - std::sqrt(r4 * r4 - half * half)};
    }
    const double y = ((x4 - e.x) * (x4 - e.x) - (x4 - s.x) * (x4 - s.x) + e.y * e.y - s.y * s.y) / (2 * (e.y - s.y));
    return {x4, y};
}

enum class Sense { Clockwise, CounterClockwise };

struct ArcCase {
    const char* name;
    Point start, end;
    double x4, r4;
    Ctl endOption;
    Sense sense;  // worked out by hand, see each case
};

// The preset's two points: the surface of the Earth-like body level with its
// centre on the left, and on its lower right.
constexpr Point kPresetStart{-6378000, -6378000};
constexpr Point kPresetEnd{6145503.5, -8084278.2};

const ArcCase kArcCases[] = {
    // The preset arc: over the top the body first gets below Yk at the end
    // point; the other way at once, 15 degrees round from the start.
    {"preset", kPresetStart, kPresetEnd, -150000, 0, Ctl::Option15, Sense::Clockwise},
    // The centre right of the chord's middle: the lower way meets y < Yk at
    // x = -5845 km, far from the end point; over the top it arrives.
    {"preset X4 150 km", kPresetStart, kPresetEnd, 150000, 0, Ctl::Option15, Sense::Clockwise},
    // The same circle with X>Xk: over the top x passes Xk at the point
    // mirrored above the end; the lower way reaches it first at the end.
    {"preset X4 150 km, X>Xk", kPresetStart, kPresetEnd, 150000, 0, Ctl::Option12, Sense::CounterClockwise},
    // Centre above the chord: the short way is the valley below it.
    {"valley", {-10, 0}, {10, -2}, 1, 0, Ctl::Option12, Sense::CounterClockwise},
    // Level ends: the upper arc, right from the top.
    {"level", {-10, 5}, {10, 5}, 0, 12, Ctl::Option12, Sense::Clockwise},
    // The window's defaults with R<R2, which names no point: the shorter way,
    // over the top (138 degrees against 222).
    {"defaults, R<R2", {-9, 0}, {32.4, 4.14}, 12.5, 0, Ctl::Option20, Sense::Clockwise},
    // X<Xk holds at the start either way: the shorter way.
    {"defaults, X<Xk", {-9, 0}, {32.4, 4.14}, 12.5, 0, Ctl::Option13, Sense::Clockwise},
};

class LaunchDirection : public ::testing::Test {
protected:
    void SetUp() override { ex.load(); }

    void type(Ctl c, double v) { win.setText(c, numberToText(v, ',')); }
    void points(Point s, Point e) {
        type(Ctl::Text9, s.x);
        type(Ctl::Text10, s.y);
        type(Ctl::Text19, e.x);
        type(Ctl::Text20, e.y);
    }

    HeadlessWindow win;
    Experiment ex{win};
};

TEST_F(LaunchDirection, ArcTangentLeadsToTheEndPoint) {
    for (const ArcCase& c : kArcCases) {
        SCOPED_TRACE(c.name);
        win.select(Ctl::Option4);
        win.select(c.endOption);
        points(c.start, c.end);
        type(Ctl::Text16, c.x4);
        type(Ctl::Text15, c.r4);
        ASSERT_TRUE(ex.ComputeGuideGeometry());

        const Point o = centre(c.start, c.end, c.x4, c.r4);
        const double rx = c.start.x - o.x;
        const double ry = c.start.y - o.y;
        const double r = std::hypot(rx, ry);
        // The radius turned by a quarter: clockwise (ry, -rx), counter-clockwise (-ry, rx).
        const double tx = (c.sense == Sense::Clockwise ? ry : -ry) / r;
        const double ty = (c.sense == Sense::Clockwise ? -rx : rx) / r;

        const std::optional<double> a = guideStartDirection(ex.st, 4, selectedEndCondition(win));
        ASSERT_TRUE(a);
        // The program's Pi is 3.141592654, 4E-10 off; within that of the tangent.
        EXPECT_NEAR(std::cos(*a), tx, 1e-9);
        EXPECT_NEAR(std::sin(*a), ty, 1e-9);
    }
}

TEST_F(LaunchDirection, StraightGuideTowardsTheEndPointFreeMotionNone) {
    win.select(Ctl::Option1);
    points({-9, 0}, {32.4, 4.14});
    ASSERT_TRUE(ex.ComputeGuideGeometry());
    const std::optional<double> a = guideStartDirection(ex.st, 1, EndCondition::XAboveXk);
    ASSERT_TRUE(a);
    const double d = std::hypot(41.4, 4.14);
    EXPECT_NEAR(std::cos(*a), 41.4 / d, 1e-12);
    EXPECT_NEAR(std::sin(*a), 4.14 / d, 1e-12);
    // Built from an end on the left (the preview allows it): away from the start leftwards.
    points({10, 0}, {-10, -1});
    ASSERT_TRUE(ex.ComputeGuideGeometry());
    const std::optional<double> back = guideStartDirection(ex.st, 1, EndCondition::XBelowXk);
    ASSERT_TRUE(back);
    EXPECT_NEAR(std::cos(*back), -20 / std::hypot(20, 1), 1e-9);
    EXPECT_NEAR(std::sin(*back), -1 / std::hypot(20, 1), 1e-9);

    EXPECT_FALSE(guideStartDirection(ex.st, 5, EndCondition::XAboveXk));
}

}  // namespace
}  // namespace motus
