// The guides: their geometry from the typed points, the polar-angle rule, and
// the reaction of the elastic, damped contact on the straight and the arc guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "model/fault.h"
#include "model/messages.h"
#include "model/number_text.h"

namespace motus {
namespace {

class GuideGeometry : public ::testing::Test {
protected:
    void SetUp() override { ex.load(); }

    void type(Ctl c, const char* text) { win.setText(c, text); }
    void points(const char* xn, const char* yn, const char* xk, const char* yk) {
        type(Ctl::Text9, xn);
        type(Ctl::Text10, yn);
        type(Ctl::Text19, xk);
        type(Ctl::Text20, yk);
    }
    double shown(Ctl c) { return toNumber(win.text(c)); }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

TEST_F(GuideGeometry, ReadsTheInputsAndShowsTheStartSpeed) {
    win.select(Ctl::Option7);
    type(Ctl::Text7, "3");
    type(Ctl::Text8, "-4");
    type(Ctl::Text29, "5");
    type(Ctl::Text3, "-8");
    type(Ctl::Text51, "0,5");
    type(Ctl::Text13, "2,5");
    type(Ctl::Text23, "2");
    type(Ctl::Text14, "untouched");
    ex.ComputeGuideGeometry();
    EXPECT_EQ(st.Xn, -9);
    EXPECT_EQ(st.Xk, 32.4);
    EXPECT_EQ(st.Yk, 4.14);
    EXPECT_EQ(st.X4, 12.5);
    EXPECT_EQ(st.Mx, 0.2);
    EXPECT_EQ(st.M, -0.125);
    EXPECT_EQ(st.Mt, 0.5);
    EXPECT_EQ(st.ExpR, 2);
    EXPECT_EQ(st.R2, 250);
    EXPECT_EQ(st.R0, 250);
    EXPECT_EQ(st.R03, 250);
    EXPECT_EQ(st.X3Factor, 2);
    EXPECT_EQ(st.V0, 5);
    EXPECT_EQ(win.text(Ctl::Text6), "5");
    // Free motion has no guide to compute.
    EXPECT_EQ(win.text(Ctl::Text14), "untouched");
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(GuideGeometry, StraightGuideInclination) {
    win.select(Ctl::Option1);
    points("0", "0", "10", "10");
    ex.ComputeGuideGeometry();
    EXPECT_EQ(st.GX, 10);
    EXPECT_EQ(st.GY, 10);
    EXPECT_EQ(st.Alfa1, std::atan(1.0));
    EXPECT_EQ(st.Alfa01, st.Alfa1);
    // In degrees with Pi = 3.141592654 rather than pi the angle shows a
    // little below 45: 45 * pi / Pi, to the 15 digits of the field.
    const double degrees = shown(Ctl::Text14);
    EXPECT_LT(degrees, 45);
    EXPECT_NEAR(degrees, 45 * std::numbers::pi / st.Pi, 1e-13);
}

TEST_F(GuideGeometry, LevelArcTakesTheTypedRadiusAboveTheMiddleOfTheChord) {
    win.select(Ctl::Option4);
    points("-10", "5", "10", "5");
    type(Ctl::Text15, "12");
    ex.ComputeGuideGeometry();
    EXPECT_EQ(st.X4, 0);
    EXPECT_EQ(win.text(Ctl::Text16), "0");
    EXPECT_EQ(st.R4, 12);
    EXPECT_EQ(st.Y4, 5 - std::sqrt(44.0));
    EXPECT_LT(st.Arc4From, st.Arc4To);
    EXPECT_EQ(st.Arc4From, st.AlfaK4);
    EXPECT_EQ(st.Arc4To, st.AlfaN4);
    // Both ends lie on the circle at their polar angles; AlfaN4 is built on
    // Pi/2, which is off by (Pi - pi)/2, so its point is off by R4 times that.
    const double offPi = 12 * (st.Pi - std::numbers::pi) / 2;
    EXPECT_NEAR(st.X4 + st.R4 * std::cos(st.AlfaN4), -10, 2 * offPi);
    EXPECT_NEAR(st.Y4 + st.R4 * std::sin(st.AlfaN4), 5, 2 * offPi);
    EXPECT_NEAR(st.X4 + st.R4 * std::cos(st.AlfaK4), 10, 1e-13);
    EXPECT_NEAR(st.Y4 + st.R4 * std::sin(st.AlfaK4), 5, 1e-13);
    EXPECT_EQ(shown(Ctl::Text15), 12);
    // The start tangent of a clockwise run, in degrees.
    EXPECT_EQ(st.Alfa04, st.AlfaN4 - st.Pi / 2);
    EXPECT_NEAR(shown(Ctl::Text14), st.Alfa04 * 180 / st.Pi, 1e-13);
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(GuideGeometry, MessagesEndTheComputationAndKeepWhatFollows) {
    const struct {
        const char* name;
        const char* yk;
        const char* x4;
        const char* r4;
        const char* message;
    } cases[] = {
        {"level arc shorter than the chord", "5", "3", "9", msg::kIncreaseR4},
        {"centre exactly under the middle", "7", "0", "15", msg::kCentreOnBisector},
        {"centre 0.00009 off the middle", "7", "0,00009", "15", msg::kCentreOnBisector},
        {"centre 0.00009 off on the left", "7", "-0,00009", "15", msg::kCentreOnBisector},
    };
    for (const auto& c : cases) {
        win.clearMessages();
        win.select(Ctl::Option4);
        points("-10", "5", "10", c.yk);
        type(Ctl::Text16, c.x4);
        type(Ctl::Text15, c.r4);
        type(Ctl::Text14, "old");
        type(Ctl::Text6, "old");
        st.Y4 = 77;
        st.AlfaN4 = 7;
        st.V0 = 55;
        ex.ComputeGuideGeometry();
        ASSERT_EQ(win.messages().size(), 1u) << c.name;
        EXPECT_EQ(win.messages()[0], c.message) << c.name;
        EXPECT_EQ(st.Y4, 77) << c.name;
        EXPECT_EQ(st.AlfaN4, 7) << c.name;
        EXPECT_EQ(st.V0, 55) << c.name;
        EXPECT_EQ(win.text(Ctl::Text14), "old") << c.name;
        EXPECT_EQ(win.text(Ctl::Text6), "old") << c.name;
        EXPECT_EQ(win.text(Ctl::Text15), c.r4) << c.name;
    }
    // The level arc had set the centre's abscissa and the radius first.
    win.clearMessages();
    points("-10", "5", "10", "5");
    type(Ctl::Text16, "3");
    type(Ctl::Text15, "9");
    ex.ComputeGuideGeometry();
    EXPECT_EQ(st.X4, 0);
    EXPECT_EQ(win.text(Ctl::Text16), "0");
    EXPECT_EQ(st.R4, 9);
}

TEST_F(GuideGeometry, ArcBetweenPointsAtDifferentHeights) {
    const struct {
        const char* name;
        const char* xn;
        const char* yn;
        const char* xk;
        const char* yk;
        const char* x4;
        bool wrapsThroughZero;  // drawn from below the +x direction
    } cases[] = {
        // Start above the centre: clockwise over the top.
        {"the window's defaults", "-9", "0", "32,4", "4,14", "12,5", false},
        // Start just below the centre's level: counter-clockwise under it.
        {"centre just off the middle", "-10", "5", "10", "7", "0,0001", true},
        {"centre left of both, start below it", "0", "0", "10", "20", "-5", true},
        // Both ends below the centre, left of the chord's middle, the end in
        // the lower right quarter: along the bottom, not through +x.
        {"centre above the chord", "0", "0", "10", "5", "2", false},
        // The preset: start above the centre on the left, end below it on
        // the right, clockwise over the top and through +x.
        {"start above, end below on the right", "-6378000", "-6378000", "6145503,5", "-8084278,2", "-150000",
         true},
    };
    for (const auto& c : cases) {
        win.clearMessages();
        win.select(Ctl::Option4);
        points(c.xn, c.yn, c.xk, c.yk);
        type(Ctl::Text16, c.x4);
        ex.ComputeGuideGeometry();
        EXPECT_TRUE(win.messages().empty()) << c.name;
        // Both points on the circle, at their polar angles (Pi's own error
        // enters through Pi - B and Pi + B: R4 (Pi - pi) at most).
        const double tol = 2 * st.R4 * (st.Pi - std::numbers::pi) + 64 * DBL_EPSILON * st.R4;
        for (auto [x, y, a] : {std::tuple{st.Xn, st.Yn, st.AlfaN4}, std::tuple{st.Xk, st.Yk, st.AlfaK4}}) {
            EXPECT_NEAR(std::hypot(x - st.X4, y - st.Y4), st.R4, 64 * DBL_EPSILON * st.R4) << c.name;
            EXPECT_NEAR(st.X4 + st.R4 * std::cos(a), x, tol) << c.name;
            EXPECT_NEAR(st.Y4 + st.R4 * std::sin(a), y, tol) << c.name;
        }
        EXPECT_EQ(win.text(Ctl::Text15), numberToText(st.R4, ',')) << c.name;
        if (c.wrapsThroughZero) {
            EXPECT_LT(st.Arc4To, 0) << c.name;
            EXPECT_EQ(st.Arc4From, std::min(st.AlfaN4, st.AlfaK4)) << c.name;
            EXPECT_EQ(st.Arc4To, std::max(st.AlfaN4, st.AlfaK4) - 2 * st.Pi) << c.name;
        } else {
            EXPECT_LT(st.Arc4From, st.Arc4To) << c.name;
            EXPECT_EQ(st.Arc4From, std::min(st.AlfaN4, st.AlfaK4)) << c.name;
            EXPECT_EQ(st.Arc4To, std::max(st.AlfaN4, st.AlfaK4)) << c.name;
        }
        const double alfa04 = st.AlfaN4 <= st.Pi ? st.AlfaN4 - st.Pi / 2 : st.AlfaN4 + st.Pi / 2;
        EXPECT_EQ(st.Alfa04, alfa04) << c.name;
    }
}

TEST_F(GuideGeometry, FaultsGoToTheCaller) {
    const struct {
        const char* name;
        Ctl option;
        Ctl field;
        const char* text;
    } cases[] = {
        {"vertical straight guide", Ctl::Option1, Ctl::Text19, "-9"},
        {"zero trajectory scale", Ctl::Option7, Ctl::Text29, "0"},
        {"zero value scale", Ctl::Option7, Ctl::Text3, "0"},
        {"letters", Ctl::Option7, Ctl::Text8, "abc"},
        {"empty field", Ctl::Option7, Ctl::Text51, ""},
        {"power of ten beyond the range of doubles", Ctl::Option7, Ctl::Text23, "400"},
        {"power of ten beyond 16 bits", Ctl::Option7, Ctl::Text23, "40000"},
        {"level arc with no radius", Ctl::Option4, Ctl::Text15, ""},
        // Radius equal to half the chord: the centre is level with the ends.
        {"level arc exactly as wide as the chord", Ctl::Option4, Ctl::Text15, "10"},
    };
    for (const auto& c : cases) {
        HeadlessWindow w;
        Experiment e{w};
        e.load();
        w.select(c.option);
        if (c.option == Ctl::Option4) {
            w.setText(Ctl::Text9, "-10");
            w.setText(Ctl::Text10, "5");
            w.setText(Ctl::Text19, "10");
            w.setText(Ctl::Text20, "5");
        }
        w.setText(c.field, c.text);
        EXPECT_THROW(e.ComputeGuideGeometry(), CalcFault) << c.name;
        EXPECT_TRUE(w.messages().empty()) << c.name;
    }
}

TEST(PolarAngle, RangesOverZeroToTwoPiWithTheVerticalAndTheLevelCases) {
    State st;
    setConstants(st);
    st.X4 = 1;
    st.Y4 = 2;
    const double a = std::atan(1.0);
    const struct {
        const char* name;
        double x, y, angle;
    } cases[] = {
        {"level, right", 4, 2, 2 * st.Pi},  {"level, left", -2, 2, st.Pi},
        {"straight above", 1, 5, st.Pi / 2}, {"straight below", 1, -1, 3 * st.Pi / 2},
        {"at the centre", 1, 2, st.Pi / 2}, {"above right", 2, 3, a},
        {"above left", 0, 3, st.Pi - a},    {"below left", 0, 1, st.Pi + a},
        {"below right", 2, 1, 2 * st.Pi - a},
    };
    for (const auto& c : cases) {
        double beta = -1;
        EXPECT_EQ(polarAngle(st, c.x, c.y, beta), c.angle) << c.name;
        // B is left only where it was computed.
        if (c.x == st.X4)
            EXPECT_EQ(beta, -1) << c.name;
        else
            EXPECT_EQ(beta, std::fabs(std::atan((st.Y4 - c.y) / (st.X4 - c.x)))) << c.name;
    }
}

// The contact: a 1000 N/m spring with a 10 N*s/m damper, no field force.
class GuideContact : public ::testing::Test {
protected:
    void SetUp() override {
        ex.load();
        win.setChecked(Ctl::Check17, 0);
        win.setChecked(Ctl::Check1, 0);
        win.select(Ctl::Option6);
        win.select(Ctl::Option16);
        st.m1 = 2;
        st.R2 = 10;
        st.C1 = 1000;
        st.Kj1 = 10;
        st.Active = {0, 1, 1, 1, 1, 1, 0};
    }

    // Runs the evaluation with the body of kind k at (x, y).
    void evaluateAt(int k, double x, double y) {
        st.S[k] = x;
        st.S[k + 5] = y;
        ex.Diffur1();
        ASSERT_TRUE(win.messages().empty());
    }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

TEST_F(GuideContact, StraightGuidePullsTheBodyBackAlongTheNormal) {
    win.select(Ctl::Option1);
    const double s2 = std::sqrt(2.0), s5 = std::sqrt(1.25);
    const struct {
        const char* name;
        double alfa1, xk, yk, x, y, vr;
        double d;       // distance from the line
        double nx, ny;  // unit normal from the body to the line
    } cases[] = {
        // y = 3
        {"horizontal, body below", 0, 10, 3, 4, 2.5, 0.2, 0.5, 0, 1},
        {"horizontal, body above", 0, 10, 3, 4, 3.5, 0.2, 0.5, 0, -1},
        {"horizontal, no rate", 0, 10, 3, 4, 3.5, 0, 0.5, 0, -1},
        // y = x
        {"rising, body below", std::atan(1.0), 10, 10, 6, 4, 0.3, s2, -1 / s2, 1 / s2},
        {"rising, body above", std::atan(1.0), 10, 10, 4, 6, 0.3, s2, 1 / s2, -1 / s2},
        {"rising, shrinking distance", std::atan(1.0), 10, 10, 6, 4, -0.3, s2, -1 / s2, 1 / s2},
        {"rising, beyond the end point", std::atan(1.0), 10, 10, 21, 19, 0.3, s2, -1 / s2, 1 / s2},
        // y = 15 - x/2, the body 4 m below it
        {"falling, body below", -std::atan(0.5), 10, 10, 4, 9, 0.1, 4 / s5, 0.5 / s5, 1 / s5},
    };
    for (const auto& c : cases) {
        st.Alfa1 = c.alfa1;
        st.Xk = c.xk;
        st.Yk = c.yk;
        st.Yn = c.alfa1 == 0 ? c.yk : -99;
        st.VR[1] = c.vr;
        evaluateAt(1, c.x, c.y);
        const double force = 1000 * c.d + 10 * c.vr;
        // A few dozen roundings on values of order 10 and, for the forces, 1000.
        const double tol = 64 * DBL_EPSILON * 1000 * (1 + c.d);
        EXPECT_NEAR(st.D[1], c.d, 64 * DBL_EPSILON * 10) << c.name;
        EXPECT_NEAR(st.RXk[1], force * c.nx, tol) << c.name;
        EXPECT_NEAR(st.RYk[1], force * c.ny, tol) << c.name;
        EXPECT_EQ(st.Fc1, st.D[1] * 1000) << c.name;
        // No field and no drag: the reaction alone accelerates the body.
        EXPECT_NEAR(st.dS[11], st.RXk[1] / 2, tol) << c.name;
        EXPECT_NEAR(st.dS[16], st.RYk[1] / 2, tol) << c.name;
    }
}

TEST_F(GuideContact, OnTheStraightGuideItselfTheReactionVanishesAndTheDeformationStays) {
    win.select(Ctl::Option1);
    st.Alfa1 = std::atan(1.0);
    st.Xk = 10;
    st.Yk = 10;
    st.D[1] = 0.25;
    st.VR[1] = 0.5;
    evaluateAt(1, 10, 10);
    EXPECT_EQ(st.DL, 0);
    EXPECT_EQ(st.D[1], 0.25);
    EXPECT_EQ(st.RXk[1], 0);
    EXPECT_EQ(st.RYk[1], 0);
}

TEST_F(GuideContact, ArcGuidePushesAlongTheRadius) {
    win.select(Ctl::Option4);
    st.X4 = 0;
    st.Y4 = 0;
    st.R4 = 5;
    const struct {
        const char* name;
        double x, y, vr;
        double beta, d;
        double rx, ry;  // expected reaction
    } cases[] = {
        {"outside, level right", 6, 0, 0.1, 2 * st.Pi, 1, -1001, 0},
        {"inside, level right", 4, 0, 0.1, 2 * st.Pi, -1, 999, 0},
        {"outside, above right", 6, 8, 0, std::atan(8.0 / 6), 5, -3000, -4000},
        {"inside, straight below", 0, -3, -0.1, 3 * st.Pi / 2, -2, 0, -2001},
        {"outside, straight above", 0, 7, 0, st.Pi / 2, 2, 0, -2000},
        {"at the centre", 0, 0, 0, st.Pi / 2, -5, 0, 5000},
        {"on the circle, moving out", -3, -4, 0.1, st.Pi + std::atan(4.0 / 3), 0, 0.6, 0.8},
    };
    for (const auto& c : cases) {
        st.VR[4] = c.vr;
        evaluateAt(4, c.x, c.y);
        EXPECT_EQ(st.Beta4, c.beta) << c.name;
        EXPECT_NEAR(st.D[4], c.d, 16 * DBL_EPSILON * 10) << c.name;
        // Pi's error turns the reaction by up to 2 (Pi - pi), about 8.2e-10 rad
        // (at Beta4 = 2 Pi), on top of a few dozen roundings.
        const double magnitude = std::hypot(c.rx, c.ry);
        const double tol = 2.2 * (st.Pi - std::numbers::pi) * magnitude + 64 * DBL_EPSILON * magnitude;
        EXPECT_NEAR(st.RXk[4], c.rx, tol) << c.name;
        EXPECT_NEAR(st.RYk[4], c.ry, tol) << c.name;
    }
}

}  // namespace
}  // namespace motus
