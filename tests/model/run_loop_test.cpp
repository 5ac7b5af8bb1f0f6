// The run loop: the order of the Runge-Kutta method, one step, stop and
// continue, the plotting cadence, the failure paths and nested loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "spring_oscillator.h"

namespace motus {
namespace {

using msg::kSolveError;

using testing::kOmega;
using testing::kVX0;
using testing::kVY0;
using testing::kX0;
using testing::kY0;

// The spring with a second source moving by, switched off.
void setUpOscillator(HeadlessWindow& win, Experiment& ex, double dt) {
    ex.load();
    testing::setUpSpring(win, ex.st, dt);
    ex.st.X3 = 20;
    ex.st.VX3 = 2;
    ex.st.VY3 = -1;
}

// Runs n steps: the n-th event processing reports the window closed.
void runSteps(HeadlessWindow& win, Experiment& ex, unsigned long long n) {
    win.onEvents = [n](unsigned long long count) { return count < n; };
    ex.Command3Click();
    win.onEvents = nullptr;
}

class RunLoop : public ::testing::Test {
protected:
    void SetUp() override { setUpOscillator(win, ex, 0.25); }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

TEST(RungeKutta, ErrorFallsSixteenfoldWhenTheStepIsHalved) {
    // Classical Runge-Kutta maps z = x + i v / omega of an oscillator by its
    // stability function R(-i omega h) per step, so the error after n steps
    // is |R^n - exp(-i omega t)| |z0| exactly, apart from rounding.
    const double tEnd = 2;
    const double z0 = std::sqrt(kX0 * kX0 + kY0 * kY0 + (kVX0 * kVX0 + kVY0 * kVY0) / (kOmega * kOmega));
    double error[2];
    const double steps[2] = {1.0 / 32, 1.0 / 64};
    for (int j = 0; j < 2; ++j) {
        const double h = steps[j];
        const auto n = static_cast<unsigned long long>(tEnd / h);
        HeadlessWindow win;
        Experiment run{win};
        setUpOscillator(win, run, h);
        runSteps(win, run, n);
        const State& st = run.st;
        ASSERT_EQ(st.T, tEnd);
        ASSERT_TRUE(win.messages().empty());

        const double c = std::cos(kOmega * tEnd), s = std::sin(kOmega * tEnd);
        const double x = kX0 * c + kVX0 / kOmega * s, y = kY0 * c + kVY0 / kOmega * s;
        const double vx = -kOmega * kX0 * s + kVX0 * c, vy = -kOmega * kY0 * s + kVY0 * c;
        const double ex = st.S[5] - x, ey = st.S[10] + st.R2 - y;
        const double evx = (st.S[15] - vx) / kOmega, evy = (st.S[20] - vy) / kOmega;
        error[j] = std::sqrt(ex * ex + ey * ey + evx * evx + evy * evy);

        const std::complex<double> z(0, -kOmega * h);
        const std::complex<double> r = 1.0 + z + z * z / 2.0 + z * z * z / 6.0 + z * z * z * z / 24.0;
        const std::complex<double> exact = std::exp(std::complex<double>(0, -kOmega * tEnd));
        const double predicted = std::abs(std::pow(r, static_cast<int>(n)) - exact) * z0;
        // Rounding: some tens of operations per step on values of size |z0|.
        EXPECT_NEAR(error[j], predicted, 100.0 * static_cast<double>(n) * DBL_EPSILON * z0) << "h = " << h;
    }
    // The ratio is 16 up to terms of relative order (omega h)^2 of the coarse step.
    const double theta = kOmega * steps[0];
    EXPECT_NEAR(error[0] / error[1], 16, 16 * theta * theta);
}

TEST_F(RunLoop, OneStepAdvancesTheTimeByExactlyDt) {
    st.T = 0.3;
    st.Dt = 0.1;
    ex.Command10Click();
    EXPECT_EQ(st.T, 0.3 + 0.1);
    EXPECT_EQ(st.StageTime, st.T);
    EXPECT_EQ(st.StopFlag, 1);
    EXPECT_EQ(win.eventCount(), 0u);
    EXPECT_TRUE(win.messages().empty());

    // The textbook step of x'' = -omega^2 x, for each coordinate.
    const double h = 0.1, w2 = kOmega * kOmega;
    auto step = [&](double x, double v, double& x1, double& v1) {
        const double k1x = h * v, k1v = -h * w2 * x;
        const double k2x = h * (v + k1v / 2), k2v = -h * w2 * (x + k1x / 2);
        const double k3x = h * (v + k2v / 2), k3v = -h * w2 * (x + k2x / 2);
        const double k4x = h * (v + k3v), k4v = -h * w2 * (x + k3x);
        x1 = x + (k1x + 2 * k2x + 2 * k3x + k4x) / 6;
        v1 = v + (k1v + 2 * k2v + 2 * k3v + k4v) / 6;
    };
    double x, vx, y, vy;
    step(kX0, kVX0, x, vx);
    step(kY0, kVY0, y, vy);
    const double tol = 32 * DBL_EPSILON * 10;
    EXPECT_NEAR(st.S[5], x, tol);
    EXPECT_NEAR(st.S[10] + st.R2, y, tol);
    EXPECT_NEAR(st.S[15], vx, tol);
    EXPECT_NEAR(st.S[20], vy, tol);
    // The copies hold the final state; the slots without a body stay at rest.
    EXPECT_EQ(st.Xcur[5], st.S[5]);
    EXPECT_EQ(st.VYcur[5], st.S[20]);
    for (int i : {1, 2, 3, 4, 6, 11, 16}) EXPECT_EQ(st.S[i], 0) << i;
    // The read-outs show the step.
    EXPECT_EQ(win.text(Ctl::Text60), numberToText(st.T, ','));
    EXPECT_EQ(win.text(Ctl::Text31), numberToText(st.S[5], ','));
    // Source 3 moved once.
    EXPECT_EQ(st.X3, 2 * 0.1 + 20);
    EXPECT_EQ(st.Y3, -0.1);
}

TEST_F(RunLoop, StopFinishesOneMoreStepAndContinueGoesOnFromThere) {
    win.onEvents = [this](unsigned long long n) {
        if (n == 3) ex.Command2Click();
        return true;
    };
    ex.Command3Click();
    EXPECT_EQ(st.T, 1.0);  // four steps of 0.25
    EXPECT_EQ(win.eventCount(), 3u);
    EXPECT_EQ(st.StopFlag, 1);
    EXPECT_EQ(st.X3, 22);
    EXPECT_EQ(st.Y3, -1);

    win.onEvents = [](unsigned long long n) { return n < 5; };
    ex.Command3Click();
    EXPECT_EQ(st.T, 1.5);
    EXPECT_EQ(win.eventCount(), 5u);
    EXPECT_EQ(st.StopFlag, 0);

    ex.Command10Click();
    EXPECT_EQ(st.T, 1.75);
    EXPECT_EQ(win.eventCount(), 5u);
    EXPECT_TRUE(win.messages().empty());
}

// Records each step the loop tells of: its time, the event processings
// before it, and whether it raised StopFlag.
class StepLog : public RunEvents {
public:
    StepLog(const State& st, const HeadlessWindow& win) : st_(st), win_(win) {}
    void runStarted() override {}
    void arrived() override {}
    void stepDone() override { steps.push_back({st_.T, win_.eventCount(), st_.StopFlag == 1, st_.lastOutcome.steps}); }
    struct Step {
        double t;
        unsigned long long events;
        bool stopFlag;
        unsigned long long counted;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;

private:
    const State& st_;
    const HeadlessWindow& win_;
};

// Every step is told once, before the window's events, the step that ends
// the loop included: by a stop, a single step, a closed window or a failed
// evaluation. A step a fault cuts short is not done and not told.
TEST_F(RunLoop, EveryStepIsToldTheLastIncluded) {
    StepLog log(st, win);
    ex.setRunEvents(&log);
    using S = StepLog::Step;
    win.onEvents = [this](unsigned long long n) {
        if (n == 2) ex.Command2Click();
        return true;
    };
    ex.Command3Click();
    EXPECT_EQ(log.steps, (std::vector<S>{{0.25, 0, false, 1}, {0.5, 1, false, 2}, {0.75, 2, true, 3}}));

    log.steps.clear();
    ex.Command10Click();
    EXPECT_EQ(log.steps, (std::vector<S>{{1.0, 2, true, 1}}));

    // The fourth event processing closes the window: two steps, both told.
    log.steps.clear();
    runSteps(win, ex, 4);
    EXPECT_EQ(log.steps, (std::vector<S>{{1.25, 2, false, 1}, {1.5, 3, false, 2}}));

    // The 1/R law with the body at the centre of the source: the step's
    // evaluations fail, the step is done and told, and the loop ends.
    log.steps.clear();
    win.select(Ctl::Option19);
    st.KFm = st.FmR2 * st.R2;
    st.S[5] = 0;
    st.S[10] = -st.R2;
    st.S[15] = 0;
    st.S[20] = 0;
    win.onEvents = [](unsigned long long) { return true; };
    ex.Command3Click();
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_TRUE(log.steps[0].stopFlag);
    EXPECT_EQ(st.lastOutcome.end, RunEnd::Failed);
}

// Records the plotting calls with the number of the step they came in.
class PlotLog : public PlotHooks {
public:
    explicit PlotLog(const State& st) : st_(st) {}
    void drawMarkers() override { calls.push_back("markers"); }
    void plotTrajectory() override { calls.push_back("trajectory " + step()); }
    void plotOscillogram() override { calls.push_back("oscillogram " + step()); }
    std::vector<std::string> calls;

private:
    std::string step() const { return std::to_string(static_cast<int>(st_.T / st_.Dt)); }
    const State& st_;
};

TEST_F(RunLoop, PlotsEveryNC0StepsAcrossStops) {
    const struct {
        int nc0;
        std::vector<int> plotted;
    } cases[] = {{1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {3, {3, 6, 9}}, {4, {4, 8}}};
    for (const auto& c : cases) {
        HeadlessWindow w;
        Experiment e{w};
        setUpOscillator(w, e, 0.25);
        PlotLog log(e.st);
        e.setPlotHooks(&log);
        e.st.NC0 = static_cast<int16>(c.nc0);
        // Stop at step 4, then continue up to step 9.
        w.onEvents = [&e](unsigned long long n) {
            if (n == 3) e.Command2Click();
            return true;
        };
        e.Command3Click();
        w.onEvents = [](unsigned long long n) { return n < 8; };
        e.Command3Click();
        ASSERT_EQ(e.st.T, 9 * 0.25) << c.nc0;
        std::vector<std::string> want;
        for (int s : c.plotted) {
            want.push_back("trajectory " + std::to_string(s));
            want.push_back("oscillogram " + std::to_string(s));
        }
        EXPECT_EQ(log.calls, want) << "NC0 = " << c.nc0;
        EXPECT_EQ(e.st.NC, 9 % c.nc0 + 1) << c.nc0;
    }
}

TEST_F(RunLoop, AScaleThatIsNoNumberOrZeroStopsBeforeAnyStep) {
    const struct {
        Ctl field;
        const char* text;
    } cases[] = {{Ctl::Text29, "0"}, {Ctl::Text29, ""}, {Ctl::Text29, "abc"}, {Ctl::Text3, "0"}, {Ctl::Text51, "x"}};
    for (const auto& c : cases) {
        HeadlessWindow w;
        Experiment e{w};
        setUpOscillator(w, e, 0.25);
        w.setText(c.field, c.text);
        e.st.StageTime = 7;
        e.Command3Click();
        ASSERT_EQ(w.messages().size(), 1u) << c.text;
        EXPECT_EQ(w.messages()[0], kSolveError);
        EXPECT_EQ(e.st.T, 0);
        EXPECT_EQ(e.st.StageTime, 7);
        EXPECT_EQ(e.st.S0[5], 0);
        EXPECT_EQ(e.st.S[5], kX0);
        EXPECT_EQ(e.st.StopFlag, 0);
        EXPECT_EQ(w.eventCount(), 0u);
    }
}

TEST_F(RunLoop, EntryRereadsTheScales) {
    win.setText(Ctl::Text29, "4");
    win.setText(Ctl::Text3, "-0,5");
    win.setText(Ctl::Text51, "2,5");
    ex.Command10Click();
    EXPECT_EQ(st.Mx, 0.25);
    EXPECT_EQ(st.M, -2);
    EXPECT_EQ(st.Mt, 2.5);
}

TEST_F(RunLoop, ZeroStepFailsInTheDeformationRateAndKeepsTheStopFlag) {
    st.Dt = 0;
    ex.Command3Click();
    ASSERT_EQ(win.messages().size(), 1u);
    EXPECT_EQ(win.messages()[0], kSolveError);
    EXPECT_EQ(st.StopFlag, 0);
    EXPECT_EQ(win.eventCount(), 0u);
    // The step itself went through and moved nothing.
    EXPECT_EQ(st.S[5], kX0);
    EXPECT_EQ(st.T, 0);
}

// All four evaluations of the step fail; the command shows its message once,
// when the step is done and its read-outs are written.
TEST_F(RunLoop, AFailingEvaluationReportsOnceAndEndsTheLoopAfterTheStep) {
    // The 1/R law with the body at the centre of the source.
    win.select(Ctl::Option19);
    st.KFm = st.FmR2 * st.R2;
    st.S[5] = 0;
    st.S[10] = -st.R2;
    st.S[15] = 0;
    st.S[20] = 0;
    win.onEvents = [](unsigned long long) { return true; };
    std::string timeShown;
    win.onMessage = [&](std::string_view) { timeShown = win.text(Ctl::Text60); };
    ex.Command3Click();
    EXPECT_EQ(win.messages(), std::vector<std::string>{kSolveError});
    EXPECT_EQ(timeShown, "0,25");
    EXPECT_EQ(st.StopFlag, 1);
    EXPECT_EQ(st.T, 0.25);
    EXPECT_EQ(win.eventCount(), 0u);
}

// A loop pressed inside a run is a command of its own: its failure shows its
// message, and the outer loop, going on, shows none of it again.
TEST_F(RunLoop, ANestedLoopsFailureIsShownOnceByThatLoop) {
    win.select(Ctl::Option19);
    st.KFm = st.FmR2 * st.R2;
    win.onEvents = [&](unsigned long long n) {
        if (n == 1) {
            // The body at the source's centre: the inner step fails.
            st.S[5] = 0;
            st.S[10] = -st.R2;
            st.S[15] = 0;
            st.S[20] = 0;
            ex.Command10Click();
            EXPECT_EQ(win.messages(), std::vector<std::string>{kSolveError});
            // Away from it again, the outer loop makes its last step cleanly.
            st.S[10] = 5;
            st.StopFlag = 1;
        }
        return true;
    };
    st.S[10] = 5;
    ex.Command3Click();
    EXPECT_EQ(win.messages(), std::vector<std::string>{kSolveError});
    EXPECT_EQ(win.eventCount(), 1u);
}

// An increment that overflows ends the step at that component: the earlier
// components of the stage are stored, the later ones keep what they held.
TEST_F(RunLoop, AnOverflowingIncrementEndsTheStepAtThatComponent) {
    // dS(5) = S(15), so K1(5) = Dt * S(15) overflows in the first stage.
    st.Dt = 4;
    st.S[15] = 1e308;
    st.S[11] = 1;  // slot 1 carries no body, but its x moves: K1(1) = 4
    for (StateVector* k : {&st.K1, &st.K2, &st.K3, &st.K4}) k->fill(777);
    ex.Command10Click();
    ASSERT_EQ(win.messages(), std::vector<std::string>{kSolveError});
    EXPECT_EQ(st.T, 0);
    EXPECT_EQ(st.StopFlag, 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(st.K1[i], st.Dt * st.dS[i]) << i;
    for (int i = 5; i <= 20; ++i) EXPECT_EQ(st.K1[i], 777) << i;
    for (const StateVector* k : {&st.K2, &st.K3, &st.K4})
        for (int i = 1; i <= 20; ++i) EXPECT_EQ((*k)[i], 777) << i;
    // The stage states of components 1 to 4 were stored before the fault.
    EXPECT_EQ(st.S[1], st.S0[1] + 2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(st.S[i], st.K1[i] / 2 + st.S0[i]) << i;
    for (int i = 5; i <= 20; ++i) EXPECT_EQ(st.S[i], st.S0[i]) << i;
}

// Finite values whose sum overflows make the batched test look again value
// by value; it finds no fault and the step stores the same values.
TEST_F(RunLoop, LargeFiniteValuesInSlotsWithoutABodyAreNoFault) {
    HeadlessWindow plainWin;
    Experiment plain{plainWin};
    setUpOscillator(plainWin, plain, 0.25);
    // Slots 1 and 3 carry no body in free motion: at rest, they keep their place.
    st.S[1] = 1.5e308;
    st.S[3] = 1.5e308;
    ex.Command10Click();
    plain.Command10Click();
    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(st.S[1], 1.5e308);
    EXPECT_EQ(st.S[3], 1.5e308);
    for (int i : {2, 4, 5, 10, 15, 20}) EXPECT_EQ(st.S[i], plain.st.S[i]) << i;
    EXPECT_EQ(st.T, plain.st.T);
}

TEST_F(RunLoop, WithoutTheThirdCoordinateZStaysZero) {
    for (int check1 : {0, 1}) {
        HeadlessWindow w;
        Experiment e{w};
        setUpOscillator(w, e, 0.25);
        w.setChecked(Ctl::Check1, check1);
        e.st.S[2] = 5;
        e.st.S[12] = 1;
        e.Command10Click();
        ASSERT_TRUE(w.messages().empty());
        EXPECT_EQ(e.st.Z5, check1 ? e.st.S[2] : 0) << check1;
        EXPECT_EQ(e.st.VZ5, check1 ? e.st.S[12] : 0) << check1;
        if (check1) {
            EXPECT_NE(e.st.Z5, 5);
        }
    }
}

TEST(RunLoopFreshWindow, OneStepOrContinueOnTheZeroStateReportTheFailureOnce) {
    // Nothing is set: no body is active and m1 = 0, so every evaluation
    // divides 0 by 0; then the deformation rate divides by Dt = 0. One
    // command, one message.
    for (bool oneStep : {true, false}) {
        HeadlessWindow win;
        Experiment ex{win};
        ex.load();
        if (oneStep)
            ex.Command10Click();
        else
            ex.Command3Click();
        EXPECT_EQ(win.messages(), std::vector<std::string>{kSolveError}) << oneStep;
        EXPECT_EQ(ex.st.StopFlag, 1);
        EXPECT_EQ(ex.st.T, 0);
        EXPECT_EQ(win.eventCount(), 0u);
    }
}

// Every field of the window and every value a step changes, to the bit.
void expectSameRun(HeadlessWindow& a, const State& x, HeadlessWindow& b, const State& y,
                   const std::string& what) {
    for (const ControlInfo& c : kControls) {
        if (c.kind != CtlKind::Text) continue;
        EXPECT_EQ(a.text(c.id), b.text(c.id)) << what << ' ' << c.name;
    }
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

// A button pressed during a run runs its loop inside the one it was pressed
// in, on the same state; every loop ends at its own stop test. However deep
// the nesting, the state is the one a plain run of as many steps leaves.
TEST(RunLoopNested, ButtonsPressedDuringARunLeaveThePlainRunOfAsManySteps) {
    // Pressed in the event processings from..to of the run, counted across levels.
    struct Press {
        unsigned long long from, to;
        Ctl button;
    };
    const unsigned long long deep = 400, exitDepth = 50;
    const unsigned long long bound = Experiment::kMaxRunDepth;
    const struct {
        const char* name;
        std::vector<Press> presses;
        unsigned long long steps, events;
        int16 stopFlag;
        bool open;
    } cases[] = {
        // Inner: step 3. Outer: step 4, then its own stop test.
        {"one step during a run", {{2, 2, Ctl::Command10}}, 4, 2, 1, true},
        // Inner: steps 3 to 5, stopped at its second processing. Outer: step 6.
        {"continue during a run, then stop", {{2, 2, Ctl::Command3}, {4, 4, Ctl::Command2}}, 6, 4, 1, true},
        // A new loop in the first processing of each, deep levels; the stop in
        // the innermost one's first processing ends it after one more step,
        // and every loop around it makes one step and ends.
        {"continue nested deep, then stop", {{1, deep, Ctl::Command3}, {deep + 1, deep + 1, Ctl::Command2}},
         1 + deep + 1 + deep, deep + 1, 1, true},
        // Each "Начать" starts afresh, so only the innermost start counts:
        // its two steps and one more per level around it.
        {"start nested deep, then stop", {{1, deep, Ctl::Command1}, {deep + 1, deep + 1, Ctl::Command2}},
         deep + 2, deep + 1, 1, true},
        // The exit in the innermost loop's second processing: no loop makes a
        // further step, and the stop flag stays lowered.
        {"exit inside nested loops", {{1, exitDepth, Ctl::Command3}, {exitDepth + 2, exitDepth + 2, Ctl::Command4}},
         exitDepth + 2, exitDepth + 2, 0, false},
        // As deep as loops go: the run and bound - 1 loops inside it.
        {"continue nested to the bound, then stop", {{1, bound - 1, Ctl::Command3}, {bound, bound, Ctl::Command2}},
         2 * bound, bound, 1, true},
        // The press in the deepest loop does nothing: that loop makes its
        // next step and is stopped in its next processing.
        {"continue once past the bound", {{1, bound, Ctl::Command3}, {bound + 1, bound + 1, Ctl::Command2}},
         2 * bound + 1, bound + 1, 1, true},
        // Nor does one step there raise the stop flag: the deepest loop runs
        // on until the stop.
        {"one step past the bound",
         {{1, bound - 1, Ctl::Command3}, {bound, bound, Ctl::Command10}, {bound + 1, bound + 1, Ctl::Command2}},
         2 * bound + 1, bound + 1, 1, true},
        // Nor does a start there set the run up afresh: the start that made
        // the deepest loop counts, with its three steps and one more a level
        // around it.
        {"start once past the bound", {{1, bound, Ctl::Command1}, {bound + 1, bound + 1, Ctl::Command2}},
         bound + 2, bound + 1, 1, true},
    };
    // The defaults with a plot every third step, so that the plotting
    // counter runs on across the levels.
    auto setUp = [](HeadlessWindow& w, Experiment& e) {
        e.load();
        w.setText(Ctl::Text28, "3");
    };
    for (const auto& c : cases) {
        HeadlessWindow win;
        Experiment ex{win};
        setUp(win, ex);
        int deepest = 0;
        win.onEvents = [&](unsigned long long n) {
            deepest = std::max(deepest, ex.runDepth());
            for (const Press& p : c.presses) {
                if (n < p.from || n > p.to) continue;
                switch (p.button) {
                    case Ctl::Command1: ex.Command1Click(); break;
                    case Ctl::Command2: ex.Command2Click(); break;
                    case Ctl::Command3: ex.Command3Click(); break;
                    case Ctl::Command10: ex.Command10Click(); break;
                    case Ctl::Command4: win.closeAll(); break;  // "Выход"
                    default: ADD_FAILURE() << info(p.button).name;
                }
            }
            return true;
        };
        ex.Command1Click();
        EXPECT_EQ(win.eventCount(), c.events) << c.name;
        EXPECT_EQ(ex.st.StopFlag, c.stopFlag) << c.name;
        EXPECT_EQ(win.mainOpen(), c.open) << c.name;
        EXPECT_TRUE(win.messages().empty()) << c.name;
        EXPECT_LE(deepest, Experiment::kMaxRunDepth) << c.name;
        EXPECT_EQ(ex.runDepth(), 0) << c.name;

        HeadlessWindow plainWin;
        Experiment plain{plainWin};
        setUp(plainWin, plain);
        plainWin.onEvents = [n = c.steps](unsigned long long count) { return count < n; };
        plain.Command1Click();
        ASSERT_EQ(plainWin.eventCount(), c.steps) << c.name;
        expectSameRun(win, ex.st, plainWin, plain.st, c.name);
    }
}

// Loops ended by a calculation fault (Dt set to 0 fails every next step) or
// left by an exception no longer count: afterwards a run nests as deep as
// the first one could.
TEST(RunLoopNested, LoopsEndedByAFaultOrAnExceptionNoLongerCount) {
    const int levels = 4;
    for (bool fault : {true, false}) {
        HeadlessWindow win;
        Experiment ex{win};
        ex.load();
        win.setChecked(Ctl::Check16, 0);
        win.onEvents = [&](unsigned long long n) {
            if (n < levels) {
                ex.Command3Click();
            } else if (n == levels) {
                if (!fault) throw std::runtime_error("thrown through the loops");
                ex.st.Dt = 0;
            }
            return true;
        };
        if (fault) {
            ex.Command1Click();
            EXPECT_EQ(win.messages(), std::vector<std::string>(levels, kSolveError));
            EXPECT_EQ(ex.st.StopFlag, 0);
        } else {
            EXPECT_THROW(ex.Command1Click(), std::runtime_error);
        }
        EXPECT_EQ(ex.runDepth(), 0) << fault;

        int deepest = 0;
        const unsigned long long from = win.eventCount(), stopAt = from + Experiment::kMaxRunDepth + 10;
        win.onEvents = [&](unsigned long long n) {
            deepest = std::max(deepest, ex.runDepth());
            if (n == stopAt)
                ex.Command2Click();
            else
                ex.Command3Click();
            return true;
        };
        ex.Command1Click();
        EXPECT_EQ(deepest, Experiment::kMaxRunDepth) << fault;
        EXPECT_EQ(ex.runDepth(), 0) << fault;
        EXPECT_EQ(win.eventCount(), stopAt) << fault;
    }
}

}  // namespace
}  // namespace motus
