// A run of a million steps with its plots: the plotting cadence, the time
// and the energy stay where the arithmetic of the step puts them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/number_text.h"
#include "tests/model/spring_oscillator.h"
#include "program/program.h"

namespace motus {
namespace {

using testing::kOmega;

// The spring, stopping at an end condition it never meets, with the force
// trace "FX" alone on the oscillogram.
void setUpSpring(HeadlessWindow& win, State& st, double dt, int nc0) {
    testing::setUpSpring(win, st, dt);
    win.setChecked(Ctl::Check16, 1);
    for (Ctl c : {Ctl::Check18, Ctl::Check19, Ctl::Check2, Ctl::Check3, Ctl::Check8, Ctl::Check9, Ctl::Check10,
                  Ctl::Check11})
        win.setChecked(c, 0);
    win.setChecked(Ctl::Check20, 1);
    st.NC0 = static_cast<int16>(nc0);
}

double springEnergy(const State& st) {
    const double x = st.S[5], y = st.S[10] + st.R2, vx = st.S[15], vy = st.S[20];
    return (vx * vx + vy * vy + kOmega * kOmega * (x * x + y * y)) / 2;
}

TEST(LongRun, AMillionStepsKeepCadenceTimeAndEnergy) {
    const unsigned long long steps = 1'000'000;
    const double dt = 1e-3;
    const int nc0 = 1000;
    HeadlessWindow win;
    RecordingSurface picture1(RecordingSurface::Keep::CountOnly), picture2(RecordingSurface::Keep::CountOnly);
    Program program(win, picture1, picture2);
    program.load();
    State& st = program.experiment.st;
    setUpSpring(win, st, dt, nc0);
    const double e0 = springEnergy(st);
    const auto ops1 = picture1.operations(), ops2 = picture2.operations();
    win.onEvents = [steps](unsigned long long n) { return n < steps; };
    program.press(Ctl::Command3);

    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(win.eventCount(), steps);
    EXPECT_EQ(st.StopFlag, 0);
    EXPECT_EQ(st.TimeK[5], 0);
    // A plot every nc0-th step: one trajectory point, and three points of
    // the "FX" traces; the counter stands where the last plot left it.
    EXPECT_EQ(picture1.operations() - ops1, steps / nc0);
    EXPECT_EQ(picture2.operations() - ops2, 3 * (steps / nc0));
    EXPECT_EQ(st.NC, static_cast<int16>(steps % nc0 + 1));

    // T is a running sum of Dt: the k-th addition rounds by at most half an
    // ulp of k Dt, that is by k Dt eps / 2, so the sum is off by at most
    // n (n + 1) Dt eps / 4, about 5.6E-8 s here; n Dt itself rounds once more.
    const double n = static_cast<double>(steps);
    EXPECT_NEAR(st.T, n * dt, (n * (n + 1) / 4 + n / 2) * dt * DBL_EPSILON);
    EXPECT_EQ(win.text(Ctl::Text60), numberToText(st.T, ','));

    // Runge-Kutta of order four loses (omega Dt)^6 / 72 of the energy per
    // step, 8.9E-19 here and 8.9E-13 over the run; what remains is rounding:
    // at most a few roundings of relative size eps per component and step,
    // adding up linearly, 8 eps per step as a bound, 1.8E-9 over the run. A
    // stage weight that drops the order to three loses about (omega Dt)^4
    // per step, 1.6E-5 over the run.
    const double e = springEnergy(st);
    const double truncation = n * std::pow(kOmega * dt, 6) / 72;
    EXPECT_NEAR(e / e0, 1 - truncation, 8 * n * DBL_EPSILON);
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(std::isfinite(st.S[i])) << i;
    EXPECT_TRUE(std::isfinite(st.E[5]));
}

}  // namespace
}  // namespace motus
