// Start, end and source markers, and the guide preview.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_log.h"
#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/experiment.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "plots/plots.h"
#include "program/program.h"

namespace motus {
namespace {

namespace t = motus::testing;
using Log = std::vector<std::string>;

struct MarkersTest : ::testing::Test {
    HeadlessWindow win;
    RecordingSurface picture1, picture2;
    Experiment ex{win};
    Plots plots{ex, picture1, picture2};
    State& st = ex.st;

    MarkersTest() {
        setConstants(st);
        ex.setPlotHooks(&plots);
    }

    // The default inputs as the state holds them after the geometry.
    void defaultPoints() {
        st.Xn = -9;
        st.Yn = 0;
        st.Xk = 32.4;
        st.Yk = 4.14;
        st.R2 = 10;
        st.R0 = 10;
        st.R03 = 10;
        st.X3Factor = 2;
        st.Mx = 1 / 5.0;
    }
};

TEST_F(MarkersTest, SphericalFieldWithAndWithoutSecondSource) {
    defaultPoints();
    const Log common{
        t::circle(-1.8f, 0, 0.2f, kNearBlack),
        t::circle(6.48f, 0.828f, 0.2f, kNearBlack),
        t::circle(0, -2, 2, kNearBlack),
        t::circle(0, -2, 0.2f, kNearBlack),
    };
    win.setChecked(Ctl::Check17, 0);
    plots.drawMarkers();
    EXPECT_EQ(picture1.take(), common);

    win.setChecked(Ctl::Check17, 1);
    plots.drawMarkers();
    Log withThird = common;
    withThird.push_back(t::circle(4, 0, 2, kNearBlack));
    withThird.push_back(t::circle(4, 0, 0.2f, kNearBlack));
    EXPECT_EQ(picture1.take(), withThird);
    EXPECT_TRUE(picture2.log().empty());
}

// At run start with the second source, R0 = R03 is half the distance of the
// two sources, so their circles touch at the middle point (2, -1).
TEST_F(MarkersTest, RunStartSourceCirclesTouch) {
    defaultPoints();
    st.R0 = std::sqrt(20.0 * 20.0 + 10.0 * 10.0) / 2;
    st.R03 = st.R0;
    win.setChecked(Ctl::Check17, 1);
    plots.drawMarkers();
    const Log got = picture1.take();
    ASSERT_EQ(got.size(), 6u);
    float x2, y2, r2, x3, y3, r3;
    std::string op, color;
    std::istringstream(got[2]) >> op >> x2 >> y2 >> r2 >> color;
    std::istringstream(got[4]) >> op >> x3 >> y3 >> r3 >> color;
    EXPECT_NEAR(r2, 2.236068f, 1e-6f);
    const double centres = std::hypot(double(x3) - x2, double(y3) - y2);
    // Float radii carry a relative error of 6e-8 each.
    EXPECT_NEAR(centres, double(r2) + double(r3), 1e-6);
}

TEST_F(MarkersTest, FlatFieldDrawsThePlaneAndNoSourceThree) {
    defaultPoints();
    win.select(Ctl::Option5);
    win.setChecked(Ctl::Check17, 1);
    plots.drawMarkers();
    const Log want{
        t::circle(-1.8f, 0, 0.2f, kNearBlack),
        t::circle(6.48f, 0.828f, 0.2f, kNearBlack),
        t::line(-10, -2, 10, -2, kNearBlack),
        t::circle(0, -2, 0.2f, kNearBlack),
    };
    EXPECT_EQ(picture1.take(), want);
}

// DrawMarkers reports nothing itself: the run start does.
TEST_F(MarkersTest, UnrepresentableCoordinateGoesToTheCaller) {
    struct Case {
        const char* what;
        double Xk;
        double Mx;
    };
    const Case cases[] = {
        {"beyond the surface range", 2.0 * kMaxSurfaceCoordinate, 1},
        {"beyond single precision", 1e30, 1e10},
        {"overflowing product", 1e300, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaultPoints();
        st.Xn = 0;
        st.Xk = c.Xk;
        st.Mx = c.Mx;
        EXPECT_THROW(plots.drawMarkers(), SurfaceFault);
        // The start marker went out before the failing end marker.
        EXPECT_EQ(picture1.take(), Log{t::circle(0, 0, 0.2f, kNearBlack)});
    }
    EXPECT_TRUE(win.messages().empty());
}

// The preview reads the typed inputs through the guide geometry.
TEST_F(MarkersTest, DefaultPreviewDrawsMarkersAndSourcesTwice) {
    const Log want{
        t::circle(-1.8f, 0, 0.2f, kNearBlack),
        t::circle(6.48f, 0.828f, 0.2f, kNearBlack),
        t::circle(0, -2, 2, kNearBlack),
        t::circle(0, -2, 0.2f, kNearBlack),
        t::circle(4, 0, 2, kNearBlack),
        t::circle(4, 0, 0.2f, kNearBlack),
    };
    plots.Command7Click();
    EXPECT_EQ(picture1.take(), want);
    plots.Command7Click();
    EXPECT_EQ(picture1.take(), want);
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(MarkersTest, StraightGuideJoinsTheMarkers) {
    win.select(Ctl::Option1);
    plots.Command7Click();
    const Log got = picture1.take();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got.back(), t::line(-1.8f, 0, 6.48f, 0.828f, kNearBlack));
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(MarkersTest, VerticalStraightGuideStopsBeforeTheMarkers) {
    win.select(Ctl::Option1);
    win.setText(Ctl::Text19, "-9");
    plots.Command7Click();
    EXPECT_TRUE(picture1.log().empty());
    EXPECT_EQ(win.messages(), std::vector<std::string>{msg::kIncreaseScale});
}

TEST_F(MarkersTest, ScaleOfThePreview) {
    struct Case {
        const char* typedMx;
        std::size_t drawn;
        bool message;
    };
    // 0,01 m per plot unit puts every point far outside the plot (at most
    // 3240 plot units away), yet the surface takes it; 1E-15 puts the start
    // abscissa at 9E+15 plot units.
    static_assert(kMaxSurfaceCoordinate >= 3240 && kMaxSurfaceCoordinate < 9e15);
    const Case cases[] = {{"0,01", 6, false}, {"1E-15", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedMx);
        win.clearMessages();
        win.setText(Ctl::Text29, c.typedMx);
        plots.Command7Click();
        EXPECT_EQ(picture1.take().size(), c.drawn);
        const std::vector<std::string> want = c.message ? std::vector<std::string>{msg::kIncreaseScale}
                                                        : std::vector<std::string>{};
        EXPECT_EQ(win.messages(), want);
    }
}

struct ArcCase {
    const char* what;
    const char *Xn, *Yn, *Xk, *Yk, *X4, *R4;
    double lowAngle, highAngle;  // the drawn arc, by atan2 of the end points
};

struct Arc {
    float x, y, r, from, to;
    std::string color;
};

Arc parseArc(const std::string& s) {
    Arc a{};
    std::string op;
    std::istringstream in(s);
    in >> op >> a.x >> a.y >> a.r >> a.color >> a.from >> a.to;
    EXPECT_EQ(op, "circle");
    EXPECT_FALSE(in.fail()) << s;
    return a;
}

// Mx typed 1, so plot units are metres. Both end points must lie on the drawn
// circle, and the arc is the one that leaves the start in the start direction
// the preview shows in Text14: heading right, that is clockwise from above the
// centre and counter-clockwise from below it.
TEST_F(MarkersTest, ArcGuideThroughBothEndPoints) {
    const double pi = std::acos(-1.0);
    const ArcCase cases[] = {
        {"level ends", "-10", "5", "10", "5", "0", "12", std::atan2(5 - (5 - std::sqrt(44.0)), 10.0),
         std::atan2(5 - (5 - std::sqrt(44.0)), -10.0)},
        {"start above, end below on the left: clockwise through +x", "3", "4", "-4", "-3", "0", "0",
         std::atan2(-3.0, -4.0), std::atan2(4.0, 3.0)},
        {"start below on the left, end above on the right: counter-clockwise under the centre", "-4", "-3", "3",
         "4", "0", "0", std::atan2(-3.0, -4.0), std::atan2(4.0, 3.0)},
        {"both ends above: clockwise over the top", "-3", "4", "4", "3", "0", "0", std::atan2(3.0, 4.0),
         std::atan2(4.0, -3.0)},
        {"start below, end above, both on the right: counter-clockwise through +x", "4", "-3", "3", "4", "0", "0",
         std::atan2(-3.0, 4.0), std::atan2(4.0, 3.0)},
        {"start above, end below, both on the right: clockwise through +x", "3", "4", "4", "-3", "0", "0",
         std::atan2(-3.0, 4.0), std::atan2(4.0, 3.0)},
        // The centre (2; 8,5) is left of the chord's middle and the end in the
        // lower right quarter, yet the arc does not pass +x.
        {"both ends below: counter-clockwise along the bottom", "0", "0", "10", "5", "2", "0",
         std::atan2(-8.5, -2.0) + 2 * pi, std::atan2(-3.5, 8.0) + 2 * pi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win.select(Ctl::Option4);
        win.setText(Ctl::Text29, "1");
        win.setText(Ctl::Text9, c.Xn);
        win.setText(Ctl::Text10, c.Yn);
        win.setText(Ctl::Text19, c.Xk);
        win.setText(Ctl::Text20, c.Yk);
        win.setText(Ctl::Text16, c.X4);
        win.setText(Ctl::Text15, c.R4);
        plots.Command7Click();
        EXPECT_TRUE(win.messages().empty());
        const Log got = picture1.take();
        ASSERT_EQ(got.size(), 7u);
        const Arc a = parseArc(got.back());
        EXPECT_EQ(a.color, "010000");
        // Float coordinates: a few ulps at magnitudes up to 12.
        const double tol = 1e-5;
        for (auto [px, py] : {std::pair{c.Xn, c.Yn}, std::pair{c.Xk, c.Yk}}) {
            const double x = std::stod(px), y = std::stod(py);
            EXPECT_NEAR(std::hypot(x - a.x, y - a.y), a.r, tol) << px << "," << py;
        }
        // Pi differs from pi by 4e-10; a float angle below 2 Pi carries 5e-7.
        EXPECT_LT(a.from, a.to);
        EXPECT_NEAR(a.from, c.lowAngle, 1e-6);
        EXPECT_NEAR(a.to, c.highAngle, 1e-6);
        // The tangent into the arc at the start is the direction shown.
        const double start = std::atan2(std::stod(c.Yn) - a.y, std::stod(c.Xn) - a.x);
        const auto turn = [pi](double angle) { return std::remainder(angle, 2 * pi); };
        const bool startsLow = std::fabs(turn(start - a.from)) < 1e-5;
        EXPECT_TRUE(startsLow || std::fabs(turn(start - a.to)) < 1e-5);
        const double into = startsLow ? start + pi / 2 : start - pi / 2;
        const double shown = toNumber(win.text(Ctl::Text14)) * pi / 180;
        EXPECT_NEAR(turn(shown - into), 0, 1e-5);
    }
}

// The body a run starts on the arc guide, with the typed velocity, moves
// along the arc the preview drew.
TEST(ArcPreviewAndRun, TheBodyTravelsTheDrawnArc) {
    const double pi = std::acos(-1.0);
    struct Case {
        const char* what;
        bool preset;  // "задача Фейнмана"; otherwise the defaults with these points
        const char *Xn, *Yn, *Xk, *Yk, *X4;
    };
    // The end lies beyond the vertical through the centre, so the body on its
    // way crosses that vertical, over the top or under the bottom.
    const Case cases[] = {
        {"the preset: over the top, through +x", true, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"both ends below the centre: along the bottom", false, "0", "0", "10", "5", "2"},
        {"start just below the centre's level: under the bottom", false, "-10", "5", "10", "7", "0,0001"},
        {"start below, end above: under the bottom", false, "-4", "-3", "3", "4", "0"},
        {"both ends above: over the top", false, "-3", "4", "4", "3", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWindow win;
        RecordingSurface picture1, picture2;
        Program program(win, picture1, picture2);
        program.load();
        State& st = program.experiment.st;
        if (c.preset) {
            program.press(Ctl::Command8);
        } else {
            win.setChecked(Ctl::Check17, 0);
            win.setText(Ctl::Text9, c.Xn);
            win.setText(Ctl::Text10, c.Yn);
            win.setText(Ctl::Text19, c.Xk);
            win.setText(Ctl::Text20, c.Yk);
            win.setText(Ctl::Text16, c.X4);
        }
        win.select(Ctl::Option4);
        program.press(Ctl::Command7);
        const Arc a = parseArc(picture1.take().back());

        // Runs until the body crosses the vertical through the centre.
        double crossing = std::nan("");
        win.onEvents = [&](unsigned long long n) {
            if ((st.Xcur[4] - st.X4) * (st.Xn - st.X4) <= 0) {
                crossing = std::atan2(st.Ycur[4] - st.Y4, st.Xcur[4] - st.X4);
                return false;
            }
            return n < 100000;
        };
        program.press(Ctl::Command1);
        ASSERT_FALSE(std::isnan(crossing));
        // Near pi/2 or -pi/2; inside the drawn arc, taken modulo a turn.
        double along = std::remainder(crossing - a.from, 2 * pi);
        if (along < 0) along += 2 * pi;
        EXPECT_LT(along, a.to - a.from);
    }
}

// The geometry's own message ends only the geometry; the preview goes on.
TEST_F(MarkersTest, GeometryMessageDoesNotStopThePreview) {
    win.select(Ctl::Option4);
    win.setText(Ctl::Text9, "-10");
    win.setText(Ctl::Text10, "5");
    win.setText(Ctl::Text19, "10");
    win.setText(Ctl::Text20, "5");
    win.setText(Ctl::Text15, "9");
    plots.Command7Click();
    EXPECT_EQ(win.messages(), std::vector<std::string>{msg::kIncreaseR4});
    const Log got = picture1.take();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], t::circle(-2, 1, 0.2f, kNearBlack));
    EXPECT_EQ(got[1], t::circle(2, 1, 0.2f, kNearBlack));
    EXPECT_EQ(parseArc(got.back()).r, 1.8f);
}

}  // namespace
}  // namespace motus
