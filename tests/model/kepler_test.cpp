// The flight of the preset experiment ("задача Фейнмана") against the exact
// Kepler orbit of its start values: the travel time to y = Yk, and the order
// of the method.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "tests/kepler_orbit.h"

namespace motus {
namespace {

// Distance of the free body from the exact orbit at the time the run reached.
Real positionError(const State& s) {
    Real x, y;
    orbitOf(s).position(s.T, x, y);
    return std::hypot(s.Xcur[5] - x, Real(s.Ycur[5]) + s.R2 - y);
}

// A projectile of 1 kg from the surface of a body with the Earth's mass and
// radius, level with its centre, at 8,1 km/s: about an hour until it falls
// below Yk. The fields as the preset writes them, those of the guides and the
// plots aside.
void typeFlight(Window& win) {
    const std::pair<Ctl, const char*> fields[] = {
        {Ctl::Text21, "21"},        {Ctl::Text1, "1E-21"}, {Ctl::Text11, "5976"},  // masses in 10^21 kg
        {Ctl::Text22, "-4"},        {Ctl::Text2, "-5"},    {Ctl::Text12, "5"},     // charges in 10^-4 C
        {Ctl::Text23, "3"},         {Ctl::Text13, "6378"},                         // R2 in km
        {Ctl::Text9, "-6378000"},   {Ctl::Text10, "-6378000"},                     // start
        {Ctl::Text7, "-1380"},      {Ctl::Text8, "8000"},                          // VX, VY
        {Ctl::Text19, "6145503,5"}, {Ctl::Text20, "-8084278,2"},                   // end
    };
    for (auto [field, text] : fields) win.setText(field, text);
    win.select(Ctl::Option15);  // the clock stops at Y < Yk
    win.setChecked(Ctl::Check17, 0);
}

class PresetFlight : public ::testing::Test {
protected:
    PresetFlight() {
        typeFlight(win);
        setConstants(ex.st);
    }

    // Runs the preset with step dt for n steps, or until it stops (n = 0).
    void run(const char* dt, unsigned long long n) {
        win.setText(Ctl::Text54, dt);
        win.onEvents = [n](unsigned long long count) { return n == 0 || count < n; };
        ex.Command1Click();
    }

    HeadlessWindow win;
    Experiment ex{win};
};

TEST_F(PresetFlight, TravelTimeIsTheFirstStepPastTheExactCrossing) {
    run("0,5", 0);
    ASSERT_TRUE(win.messages().empty());
    const State& s = ex.st;
    const KeplerOrbit o = orbitOf(s);
    const Real yk = Real(s.Yk) + s.R2;

    // The first time the exact orbit passes below y = Yk, to 1E-9 s.
    const Real hi = o.firstBelow(yk);
    ASSERT_GT(hi, 0) << "the exact orbit never reaches Yk";
    EXPECT_NEAR(double(hi), 3600.650, 0.0005);

    // With this step the numerical orbit stays within a micrometre of the
    // exact one (the order test below), far less than the 0,15 s * 7 km/s
    // between the crossing and the step ends on either side of it, so the end
    // test fires at the end of the step that contains the crossing.
    const double dt = 0.5;
    EXPECT_EQ(s.TimeK[5], std::ceil(double(hi) / dt) * dt);
    EXPECT_EQ(s.TimeK[5], 3601);
    EXPECT_EQ(s.StopFlag, 1);
    EXPECT_EQ(s.T, s.TimeK[5]);
}

TEST_F(PresetFlight, PositionErrorFallsSixteenfoldWhenTheStepIsHalved) {
    // At t = 2000 s, about 0,4 of the period. RK4's global error is
    // C Dt^4 (1 + c w Dt) with w the mean motion, about 1,2E-3 /s, so the
    // ratio of the errors for Dt and Dt / 2 is 16 (1 + c w Dt / 2). Taking
    // |c| <= 8 allows 10 % for Dt = 20 s (w Dt = 0,025) and 5 % for 10 s;
    // a wrong stage weight drops the order and the ratio to 8 or less.
    // Rounding (7E6 m * 1E-16 per step, a few hundred steps) stays below
    // 1E-6 m, against errors of 0,2 mm and more compared here.
    struct Result {
        const char* dt;
        unsigned long long steps;
        Real error;
    } results[] = {{"20", 100, 0}, {"10", 200, 0}, {"5", 400, 0}};
    for (Result& r : results) {
        HeadlessWindow w;
        typeFlight(w);
        Experiment e(w);
        setConstants(e.st);
        w.setText(Ctl::Text54, r.dt);
        w.onEvents = [n = r.steps](unsigned long long count) { return count < n; };
        e.Command1Click();
        ASSERT_TRUE(w.messages().empty());
        ASSERT_EQ(e.st.T, 2000);
        r.error = positionError(e.st);
    }
    EXPECT_NEAR(double(results[0].error / results[1].error), 16, 16 * 0.10);
    EXPECT_NEAR(double(results[1].error / results[2].error), 16, 16 * 0.05);
}

}  // namespace
}  // namespace motus
