// Buttons pressed during a run: loops nested deep by "Продолжить" or
// "Начать" unwind one step per level and leave the state a plain run of as
// many steps leaves; a run of ten million steps keeps its cadence and its
// energy.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/number_text.h"
#include "spring_oscillator.h"
#include "ui/core/program.h"

namespace motus {
namespace {

// Every field of the window and the state a step changes, to the bit.
void expectSameRun(HeadlessWindow& a, Program& pa, HeadlessWindow& b, Program& pb, const std::string& what) {
    for (const ControlInfo& c : kControls) {
        if (c.kind != CtlKind::Text) continue;
        EXPECT_EQ(a.text(c.id), b.text(c.id)) << what << ' ' << c.name;
    }
    const State& x = pa.experiment.st;
    const State& y = pb.experiment.st;
    EXPECT_EQ(x.T, y.T) << what;
    EXPECT_EQ(x.StageTime, y.StageTime) << what;
    EXPECT_EQ(x.NC, y.NC) << what;
    EXPECT_EQ(x.X3, y.X3) << what;
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(x.S[i], y.S[i]) << what << " S " << i;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(x.VR[k], y.VR[k]) << what << " VR " << k;
        EXPECT_EQ(x.E[k], y.E[k]) << what << " E " << k;
        EXPECT_EQ(x.IntMV[k], y.IntMV[k]) << what << " IntMV " << k;
        EXPECT_EQ(x.IntTpU[k], y.IntTpU[k]) << what << " IntTpU " << k;
    }
}

// The default experiment with a plot every third step, run by "Начать".
struct DefaultRun {
    DefaultRun() {
        program.load();
        win.setText(Ctl::Text28, "3");
    }
    HeadlessWindow win;
    RecordingSurface picture1, picture2;
    Program program{win, picture1, picture2};
};

TEST(NestedLoops, DeepNestingUnwindsOneStepPerLevel) {
    // "Продолжить" pressed in the first processing of each new loop, depth
    // levels deep; the stop pressed in the innermost loop's first processing
    // ends it after one more step, and every loop around it then makes one
    // step and ends: 1 + depth + 1 + depth steps, depth + 1 processings.
    for (const char* button : {"Продолжить", "Начать"}) {
        const bool restart = std::string(button) == "Начать";
        const unsigned long long depth = 400;
        DefaultRun run;
        run.win.onEvents = [&](unsigned long long n) {
            run.program.press(n <= depth ? (restart ? Ctl::Command1 : Ctl::Command3) : Ctl::Command2);
            return true;
        };
        run.program.press(Ctl::Command1);
        EXPECT_EQ(run.win.eventCount(), depth + 1) << button;
        EXPECT_EQ(run.program.experiment.st.StopFlag, 1) << button;
        EXPECT_TRUE(run.win.messages().empty()) << button;

        // Each "Начать" starts afresh, so only the innermost start counts:
        // its two steps and one more per level around it.
        const unsigned long long steps = restart ? depth + 2 : 2 * depth + 2;
        DefaultRun plain;
        plain.win.onEvents = [&](unsigned long long n) { return n < steps; };
        plain.program.press(Ctl::Command1);
        expectSameRun(run.win, run.program, plain.win, plain.program, button);
    }
}

TEST(NestedLoops, ExitInsideNestedLoopsEndsEveryLevelAtOnce) {
    // The exit in the innermost loop's second processing: no loop makes a
    // further step, whatever the depth.
    const unsigned long long depth = 50;
    DefaultRun run;
    run.program.press(Ctl::Command6);
    run.win.onEvents = [&](unsigned long long n) {
        if (n <= depth) run.program.press(Ctl::Command3);
        if (n == depth + 2) run.program.press(Ctl::Command4);
        return true;
    };
    run.program.press(Ctl::Command1);
    EXPECT_FALSE(run.win.mainOpen());
    EXPECT_FALSE(run.win.helpOpen());
    EXPECT_EQ(run.win.eventCount(), depth + 2);
    const State& st = run.program.experiment.st;
    EXPECT_EQ(st.StopFlag, 0);
    DefaultRun plain;
    plain.win.onEvents = [&](unsigned long long n) { return n < depth + 2; };
    plain.program.press(Ctl::Command1);
    EXPECT_EQ(st.T, plain.program.experiment.st.T);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(st.S[i], plain.program.experiment.st.S[i]) << i;
}

using testing::kOmega;

// The spring, stopping at the end condition, with the force trace alone.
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

TEST(LongRun, TenMillionStepsKeepCadenceTimeAndEnergy) {
    const unsigned long long steps = 10'000'000;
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
    // ulp of k Dt, so the sum is off by at most steps^2 Dt eps / 2.
    const double n = static_cast<double>(steps);
    EXPECT_NEAR(st.T, n * dt, n * n * dt * DBL_EPSILON / 2);
    EXPECT_EQ(win.text(Ctl::Text60), numberToText(st.T, ','));

    // Runge-Kutta of order four loses (omega Dt)^6 / 72 of the energy per
    // step (about 1e-18 here); what remains is rounding: at most a few
    // roundings of relative size eps per component and step, adding up
    // linearly, 8 eps per step as a bound.
    const double e = springEnergy(st);
    const double truncation = n * std::pow(kOmega * dt, 6) / 72;
    EXPECT_NEAR(e / e0, 1 - truncation, 8 * n * DBL_EPSILON);
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(std::isfinite(st.S[i])) << i;
    EXPECT_TRUE(std::isfinite(st.E[5]));
}

}  // namespace
}  // namespace motus
