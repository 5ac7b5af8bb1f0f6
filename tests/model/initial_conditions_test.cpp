// The start state of a run from the window's defaults and their variants:
// forces at the start point, guide preload, start speed, potential and total
// energies. The expected values are worked out by hand from the defaults
// (m1 = 1 kg, q1 = -5E-4 C, m2 = 1 kg, q2 = 5E-4 C, R2 = 10 m, C1 = 1000 N/m,
// X3 = 2 * R2, VX = 13,025 m/s, VY = 2 m/s, start (-9, 0), end (32,4; 4,14))
// and are compared to the digits they are quoted with.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/experiment.h"
#include "headless/headless_window.h"
#include "model/number_text.h"

namespace motus {
namespace {

// |actual - quoted| within half a unit of the quoted number's last digit.
#define EXPECT_QUOTED(actual, quoted, lastDigit) EXPECT_NEAR(actual, quoted, 0.5 * (lastDigit))

class StartState : public ::testing::Test {
protected:
    StartState() { setConstants(ex.st); }

    // Run start up to the run loop; false after a message.
    bool start() { return ex.prepareRun(); }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

TEST_F(StartState, DefaultsWithTheSecondSource) {
    ASSERT_TRUE(start()) << (win.messages().empty() ? "" : win.messages().front());
    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(st.TrajKind, 5);
    EXPECT_DOUBLE_EQ(st.FqR2, 22.5);
    EXPECT_QUOTED(st.Rn, 13.45362, 1e-5);
    EXPECT_QUOTED(st.Fq0, 12.43094, 1e-5);
    // Source 3 at (20, 0) adds about 2,67539 N along +x.
    EXPECT_QUOTED(st.FX3, 2.67539, 1e-5);
    EXPECT_QUOTED(st.FXs, 10.99125, 1e-5);
    EXPECT_QUOTED(st.FYs, -9.23984, 1e-5);
    EXPECT_QUOTED(st.V0, 13.17766, 1e-5);
    EXPECT_QUOTED(toNumber(win.text(Ctl::Text6)), 13.17766, 1e-5);
    EXPECT_DOUBLE_EQ(st.Ev0, 86.8253125);
    EXPECT_QUOTED(st.R0, 11.18034, 1e-5);
    EXPECT_EQ(st.R03, st.R0);
    EXPECT_QUOTED(toNumber(win.text(Ctl::Text30)), 11.18034, 1e-5);
    EXPECT_QUOTED(st.Eq0[5], 157.6648, 1e-4);
    EXPECT_QUOTED(st.Em0[5], 4.67e-12, 0.01e-12);
    EXPECT_QUOTED(st.E0[5], 244.4902, 1e-4);
    // The running energies keep the one-source start value until the first
    // step recomputes them with both sources.
    EXPECT_EQ(st.RPrev[5], st.R[5]);
    EXPECT_QUOTED(st.Eq[5], 57.75882, 1e-5);
}

// One variant of the defaults without the second source, and what it must give.
struct Variant {
    const char* name;
    std::function<void(HeadlessWindow&)> change;
    std::function<void(const State&)> expect;
};

TEST_F(StartState, VariantsWithoutTheSecondSource) {
    const Variant variants[] = {
        {"defaults", [](HeadlessWindow&) {},
         [](const State& s) {
             EXPECT_QUOTED(s.FXs, 8.31586, 1e-5);
             EXPECT_QUOTED(s.Eq0[5], 57.75882, 1e-5);
             EXPECT_QUOTED(s.E0[5], 144.5841, 1e-4);
             EXPECT_EQ(s.R0, 10);
             EXPECT_EQ(s.R03, 10);
         }},
        {"zero level at infinity", [](HeadlessWindow& w) { w.select(Ctl::Option3); },
         [](const State& s) {
             EXPECT_QUOTED(s.Eq0[5], -167.2412, 1e-4);
             EXPECT_QUOTED(s.E0[5], -80.41587, 1e-5);
         }},
        {"const", [](HeadlessWindow& w) { w.select(Ctl::Option16); },
         [](const State& s) {
             EXPECT_EQ(s.Fq0, 22.5);
             EXPECT_QUOTED(s.Eq0[5], 77.70654, 1e-5);
         }},
        {"power 1, falling",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option10);
         },
         [](const State& s) {
             EXPECT_DOUBLE_EQ(s.KFq, 225);
             EXPECT_QUOTED(s.Fq0, 16.72412, 1e-5);
             // The 1000-strip sum, not the closed form 225 ln(sqrt(181) / 10) = 66,74927.
             EXPECT_QUOTED(s.Eq0[5], 66.73930, 1e-5);
             EXPECT_EQ(s.I, 1001);
             // After the sum Fq holds the force at the start distance.
             EXPECT_DOUBLE_EQ(s.Fq[5], 225 / s.R[5]);
             EXPECT_EQ(s.FqPrev[5], s.Fq[5]);
         }},
        {"power 1, growing",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option10);
             w.select(Ctl::Option18);
         },
         [](const State& s) { EXPECT_QUOTED(s.Eq0[5], 91.125, 1e-3); }},
        {"power 2, growing", [](HeadlessWindow& w) { w.select(Ctl::Option18); },
         [](const State& s) { EXPECT_QUOTED(s.Eq0[5], 107.6329, 1e-4); }},
        {"straight guide", [](HeadlessWindow& w) { w.select(Ctl::Option1); },
         [](const State& s) {
             EXPECT_DOUBLE_EQ(s.Alfa1, std::atan(0.1));
             EXPECT_QUOTED(s.D[1], -0.01002145, 1e-8);
             // The guide keeps its deformation as a magnitude.
             EXPECT_EQ(s.DPrev[1], -s.D[1]);
             EXPECT_QUOTED(s.S[1], -8.999003, 1e-6);
             EXPECT_QUOTED(s.S[6], -0.009971713, 1e-9);
             EXPECT_EQ(s.S[11], 13.025);
             EXPECT_EQ(s.S[16], 2);
             EXPECT_QUOTED(s.Ec1[1], 0.05021471, 1e-8);
             EXPECT_QUOTED(s.R[1], 13.44555, 1e-5);
             EXPECT_QUOTED(s.E0[1], 144.5339, 1e-4);
         }},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        HeadlessWindow w;
        Experiment e(w);
        setConstants(e.st);
        w.setChecked(Ctl::Check17, 0);
        v.change(w);
        ASSERT_TRUE(e.prepareRun());
        EXPECT_TRUE(w.messages().empty());
        v.expect(e.st);
    }
}

TEST_F(StartState, ArcGuideStartsPressedOutwardsByFieldAndCentripetalForce) {
    // Start and end level, so the arc has the typed radius about the chord's
    // middle: the start point's polar angle and the preload are then known.
    win.setChecked(Ctl::Check17, 0);
    win.select(Ctl::Option4);
    win.setText(Ctl::Text20, "0");
    win.setText(Ctl::Text15, "25");
    ASSERT_TRUE(start());
    EXPECT_TRUE(win.messages().empty());
    const double centreX = (-9 + 32.4) / 2, halfChord = (32.4 + 9) / 2;
    const double centreY = -std::sqrt(25.0 * 25 - halfChord * halfChord);
    const double nx = (-9 - centreX) / 25, ny = (0 - centreY) / 25;  // outward normal
    const double speed2 = 13.025 * 13.025 + 2 * 2;
    const double preload = (nx * st.FXs + ny * st.FYs + speed2 / 25) / 1000;
    // The polar angle is built with Pi = 3,141592654, off the exact one by
    // about 2E-10 rad; that turns the field force of about 12 N by as much
    // and moves the preload by 12 * 2E-10 / C1, about 3E-12 m.
    EXPECT_NEAR(st.D[4], preload, 1e-11);
    EXPECT_EQ(st.DPrev[4], st.D[4]);
    EXPECT_NEAR(st.S[4], -9 + nx * preload, 1e-11);
    EXPECT_NEAR(st.S[9], ny * preload, 1e-11);
    EXPECT_EQ(st.S[14], 13.025);
    EXPECT_EQ(st.S[19], 2);
    EXPECT_DOUBLE_EQ(st.Ec1[4], 1000 * st.D[4] * st.D[4] / 2);
}

TEST_F(StartState, StraightAboveTheSourceThePullIsAlongYUpToTheResidualOfPi) {
    // In a flat field only the height above the plane counts; in the sphere
    // the start is moved over the source. Either way the body is 10 m above
    // it at the angle Pi / 2, with Pi = 3,141592654, whose cosine is about
    // -2,05E-10, not 0.
    const struct {
        const char* name;
        Ctl option;
        const char* xn;
    } cases[] = {{"flat field", Ctl::Option5, "-9"}, {"sphere", Ctl::Option6, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow w;
        Experiment e(w);
        setConstants(e.st);
        w.setChecked(Ctl::Check17, 0);
        w.select(c.option);
        w.setText(Ctl::Text9, c.xn);
        ASSERT_TRUE(e.prepareRun());
        const State& s = e.st;
        EXPECT_EQ(s.Rn, 10);
        EXPECT_EQ(s.R[5], 10);
        EXPECT_EQ(s.Ang, s.Pi / 2);
        EXPECT_QUOTED(s.Fq0, 22.5, 1e-12);
        EXPECT_DOUBLE_EQ(s.FYs, -(s.Fq0 + s.Fm0));
        EXPECT_QUOTED(s.FXs / s.FYs, -2.05e-10, 0.01e-10);
    }
}

TEST_F(StartState, ThirdCoordinateAddsTheZSpeed) {
    win.setChecked(Ctl::Check17, 0);
    win.setChecked(Ctl::Check1, 1);
    win.setText(Ctl::Text17, "3");
    ASSERT_TRUE(start());
    EXPECT_EQ(st.VZ5, 3);
    EXPECT_EQ(st.S[2], 0);
    EXPECT_EQ(st.S[12], 3);
    const double inPlane = std::sqrt(13.025 * 13.025 + 4);
    EXPECT_EQ(st.V0, std::sqrt(inPlane * inPlane + 9));
    EXPECT_EQ(st.Ev0, st.V0 * st.V0 / 2);
}

TEST_F(StartState, SecondSourceWithAGuideUsesTheTypedStartPoint) {
    // The guide kind's start position is shifted by the preload, but the
    // energies of two sources are taken at the typed point, as for kind 5.
    win.select(Ctl::Option1);
    ASSERT_TRUE(start());
    HeadlessWindow w5;
    Experiment free(w5);
    setConstants(free.st);
    ASSERT_TRUE(free.prepareRun());
    EXPECT_NE(st.R[1], free.st.R[5]);
    EXPECT_EQ(st.Eq0[1], free.st.Eq0[5]);
    EXPECT_EQ(st.Em0[1], free.st.Em0[5]);
    EXPECT_EQ(st.E0[1], free.st.E0[5] + st.Ec1[1]);
}

}  // namespace
}  // namespace motus
