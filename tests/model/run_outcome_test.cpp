// How a run ended, as the run records it, and the decoders of the
// selections and of the state vector that the rest of the program shares.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "model/messages.h"
#include "model/state_layout.h"
#include "model/trajectory_kind.h"

namespace motus {
namespace {

using namespace msg;

// The defaults: free motion from (-9, 0) at VX = 13,025 m/s, Dt = 0,001 s,
// ending at X > Xk with "до Xk, Yk, R2" ticked. At Xk = -8,98 the end
// condition is met at the end of step 2 (x = -8,974), not of step 1 (-8,987).
constexpr const char* kXkAtStepTwo = "-8,98";

struct Case {
    const char* name;
    std::function<void(HeadlessWindow&)> inputs;
    // Called with the number of each event processing; returns whether the
    // window is still open.
    std::function<bool(Experiment&, unsigned long long)> events;
    Ctl press;
    RunEnd end;
    EndCondition condition;
    const char* message;  // nullptr: none
    unsigned long long steps;
    // Pressed after a start whose window closed at its first processing.
    bool afterAStart = false;
};

const Case kCases[] = {
    {"the end condition", [](HeadlessWindow& w) { w.setText(Ctl::Text19, kXkAtStepTwo); }, nullptr, Ctl::Command1,
     RunEnd::EndCondition, EndCondition::XAboveXk, nullptr, 2},
    {"Y below Yk", [](HeadlessWindow& w) {
         w.select(Ctl::Option15);
         w.setText(Ctl::Text20, "-0,001");
         w.setText(Ctl::Text8, "-2");
     },
     nullptr, Ctl::Command1, RunEnd::EndCondition, EndCondition::YBelowYk, nullptr, 1},
    // The stop acts after the step that follows its processing.
    {"a stop", nullptr,
     [](Experiment& e, unsigned long long n) {
         if (n == 5) e.Command2Click();
         return true;
     },
     Ctl::Command1, RunEnd::Stopped, EndCondition::None, nullptr, 6},
    // The step after the stop meets the end condition: the stop decides.
    {"a stop before the end condition", [](HeadlessWindow& w) { w.setText(Ctl::Text19, kXkAtStepTwo); },
     [](Experiment& e, unsigned long long) {
         e.Command2Click();
         return true;
     },
     Ctl::Command1, RunEnd::Stopped, EndCondition::None, nullptr, 2},
    // One step is a stop, also when it meets the end condition.
    {"one step", [](HeadlessWindow& w) { w.setText(Ctl::Text19, kXkAtStepTwo); }, nullptr, Ctl::Command10,
     RunEnd::Stopped, EndCondition::None, nullptr, 1, true},
    {"continued to the end condition", [](HeadlessWindow& w) { w.setText(Ctl::Text19, kXkAtStepTwo); }, nullptr,
     Ctl::Command3, RunEnd::EndCondition, EndCondition::XAboveXk, nullptr, 1, true},
    {"the window closed", nullptr, [](Experiment&, unsigned long long n) { return n < 3; }, Ctl::Command1,
     RunEnd::WindowClosed, EndCondition::None, nullptr, 3},
    // Without "до Xk, Yk, R2" the run goes on past the end point.
    {"the end condition not ending the run", [](HeadlessWindow& w) {
         w.setText(Ctl::Text19, kXkAtStepTwo);
         w.setChecked(Ctl::Check16, false);
     },
     [](Experiment&, unsigned long long n) { return n < 4; }, Ctl::Command1, RunEnd::WindowClosed,
     EndCondition::None, nullptr, 4},
    {"a start refused by its check", [](HeadlessWindow& w) { w.setText(Ctl::Text19, "-10"); }, nullptr,
     Ctl::Command1, RunEnd::Failed, EndCondition::None, kStartNotLeftOfEnd, 0},
    {"a start with a text that is no number", [](HeadlessWindow& w) { w.setText(Ctl::Text54, "шаг"); }, nullptr,
     Ctl::Command1, RunEnd::Failed, EndCondition::None, kBadInput, 0},
    // Dt = 0 divides the deformation rate in the first step's bookkeeping.
    {"a fault in the step", [](HeadlessWindow& w) { w.setText(Ctl::Text54, "0"); }, nullptr, Ctl::Command1,
     RunEnd::Failed, EndCondition::None, kSolveError, 0},
    // Stopped, continued inside: the stop pressed during the run decides,
    // though the end condition ended the inner loop.
    {"a stop, then a continue that meets the end condition", [](HeadlessWindow& w) {
         w.setText(Ctl::Text19, "-8,9");
     },
     [](Experiment& e, unsigned long long n) {
         if (n == 1) {
             e.Command2Click();
             e.Command3Click();
             EXPECT_GT(e.st.TimeK[5], 0);
             EXPECT_EQ(e.st.StopFlag, 1);
         }
         return true;
     },
     Ctl::Command1, RunEnd::Stopped, EndCondition::None, nullptr, 0},
    // A press that would go deeper than the bound does nothing; then a stop
    // ends every loop.
    {"the nesting bound", nullptr,
     [](Experiment& e, unsigned long long) {
         if (e.runDepth() < Experiment::kMaxRunDepth) {
             e.Command3Click();
         } else {
             e.Command3Click();
             EXPECT_EQ(e.st.lastOutcome.end, RunEnd::NestingBound);
             e.Command2Click();
         }
         return true;
     },
     Ctl::Command1, RunEnd::Stopped, EndCondition::None, nullptr, 0},
};

void press(Experiment& e, Ctl c) {
    switch (c) {
        case Ctl::Command1: return e.Command1Click();
        case Ctl::Command3: return e.Command3Click();
        case Ctl::Command10: return e.Command10Click();
        default: FAIL() << "no run button";
    }
}

TEST(RunOutcome, EachWayARunEndsIsRecorded) {
    for (const Case& c : kCases) {
        HeadlessWindow win;
        Experiment ex{win};
        ex.load();
        if (c.inputs) c.inputs(win);
        if (c.afterAStart) {
            win.onEvents = [](unsigned long long) { return false; };
            ex.Command1Click();
            ASSERT_EQ(ex.st.lastOutcome.end, RunEnd::WindowClosed) << c.name;
        }
        // Without events of its own a run ends at the tenth processing at the latest.
        win.onEvents = [&](unsigned long long n) { return c.events ? c.events(ex, n) : n < 10; };
        press(ex, c.press);
        const RunOutcome& o = ex.st.lastOutcome;
        EXPECT_EQ(o.end, c.end) << c.name;
        EXPECT_EQ(o.condition, c.condition) << c.name;
        EXPECT_EQ(o.message, c.message ? c.message : "") << c.name;
        EXPECT_EQ(o.failed(), c.message != nullptr) << c.name;
        // The message is the last one shown.
        if (c.message) {
            EXPECT_EQ(win.messages().back(), c.message) << c.name;
        }
        // Nested loops count their steps too, on the one state.
        if (c.steps > 0) {
            EXPECT_EQ(o.steps, c.steps) << c.name;
        }
        if (ex.st.Dt > 0 && !c.afterAStart) {
            EXPECT_EQ(o.steps, static_cast<unsigned long long>(std::llround(ex.st.T / ex.st.Dt))) << c.name;
        }
    }
}

// The outcome is the run command's: pressed again with no loop running,
// it starts afresh; a step made after an ended run counts from 1.
TEST(RunOutcome, EachRunCommandStartsAfresh) {
    HeadlessWindow win;
    Experiment ex{win};
    ex.load();
    win.setText(Ctl::Text54, "шаг");
    ex.Command1Click();
    ASSERT_TRUE(ex.st.lastOutcome.failed());
    win.setText(Ctl::Text54, "0,001");
    win.onEvents = [](unsigned long long n) { return n < 3; };
    ex.Command1Click();
    EXPECT_EQ(ex.st.lastOutcome.end, RunEnd::WindowClosed);
    EXPECT_FALSE(ex.st.lastOutcome.failed());
    ex.Command10Click();
    EXPECT_EQ(ex.st.lastOutcome.end, RunEnd::Stopped);
    EXPECT_EQ(ex.st.lastOutcome.steps, 1u);
}

// A message of the run start that lets the run go on (the arc's geometry
// keeps the last good one) makes the run a failed one however it ends.
TEST(RunOutcome, AMessageOfTheStartFailsARunThatGoesOn) {
    HeadlessWindow win;
    Experiment ex{win};
    ex.load();
    win.select(Ctl::Option4);
    win.onEvents = [](unsigned long long n) { return n < 2; };
    ex.Command1Click();
    ASSERT_FALSE(ex.st.lastOutcome.failed());
    // The centre on the bisector of the chord from (-9, 0) to (32,4; 4,14).
    win.setText(Ctl::Text16, "11,7");
    win.onEvents = [](unsigned long long) { return false; };
    ex.Command1Click();
    EXPECT_EQ(win.messages(), std::vector<std::string>{kCentreOnBisector});
    EXPECT_EQ(ex.st.lastOutcome.end, RunEnd::WindowClosed);
    EXPECT_EQ(ex.st.lastOutcome.message, kCentreOnBisector);
    EXPECT_EQ(ex.st.lastOutcome.steps, 1u);
}

// The same message of the preview, outside a run, is no run's.
TEST(RunOutcome, TheGeometrysMessageOutsideARunIsNoOutcome) {
    HeadlessWindow win;
    Experiment ex{win};
    ex.load();
    win.select(Ctl::Option4);
    win.setText(Ctl::Text16, "11,7");
    EXPECT_FALSE(ex.ComputeGuideGeometry());
    EXPECT_EQ(win.messages(), std::vector<std::string>{kCentreOnBisector});
    EXPECT_FALSE(ex.st.lastOutcome.failed());
}

TEST(Decoders, TrajectoryKindAndOptionRoundTrip) {
    for (int kind : kTrajectoryKinds) {
        HeadlessWindow win;
        win.select(kindOption(kind));
        EXPECT_EQ(trajectoryKind(win), kind);
        EXPECT_EQ(trajectoryKind(win.selections()), kind);
        // The run start takes the same kind.
        Experiment ex{win};
        ex.load();
        win.onEvents = [](unsigned long long) { return false; };
        ex.Command1Click();
        EXPECT_EQ(ex.st.TrajKind, kind);
    }
    // Every option of the frame is a kind's.
    std::set<Ctl> options;
    for (int kind : kTrajectoryKinds) options.insert(kindOption(kind));
    for (const ControlInfo& c : kControls)
        if (c.kind == CtlKind::Option && c.frame == Ctl::Frame2) {
            EXPECT_EQ(options.count(c.id), 1u) << c.name;
        }
    EXPECT_EQ(options.size(), kTrajectoryKinds.size());
}

TEST(Decoders, EndConditionAndOptionRoundTrip) {
    const EndCondition all[] = {EndCondition::XAboveXk, EndCondition::XBelowXk, EndCondition::YAboveYk,
                                EndCondition::YBelowYk, EndCondition::WithinR0};
    std::set<Ctl> options;
    for (EndCondition c : all) {
        HeadlessWindow win;
        win.select(endConditionOption(c));
        EXPECT_EQ(selectedEndCondition(win), c);
        options.insert(endConditionOption(c));
    }
    for (const ControlInfo& c : kControls)
        if (c.kind == CtlKind::Option && c.frame == Ctl::Frame6) {
            EXPECT_EQ(options.count(c.id), 1u) << c.name;
        }
    EXPECT_EQ(options.size(), std::size(all));
    Selections none{};
    EXPECT_EQ(selectedEndCondition(none), EndCondition::None);
}

// Each kind's four components and the z pair of free motion fill the 20
// components, no two on one, z and vz on the kind that carries no body.
TEST(Decoders, StateLayoutFillsTheComponentsOnce) {
    std::set<int> used;
    for (int k : kTrajectoryKinds)
        for (int i : {slot::x(k), slot::y(k), slot::vx(k), slot::vy(k)}) EXPECT_TRUE(used.insert(i).second) << i;
    for (int i : {slot::z, slot::vz}) EXPECT_TRUE(used.insert(i).second) << i;
    for (int i : used) EXPECT_TRUE(i >= 1 && i <= slot::kComponents) << i;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(slot::vx(k) - slot::x(k), slot::vy(k) - slot::y(k));
}

// The distance the end test compares, as endDistance says it is measured,
// is the distance the step's evaluation and bookkeeping leave in R[k].
TEST(Decoders, EndDistanceIsTheDistanceTheEndTestCompares) {
    for (int kind : kTrajectoryKinds)
        for (bool flat : {false, true})
            for (bool threeD : {false, true})
                for (bool twoSources : {false, true}) {
                    // The run start refuses the flat field with two sources.
                    if (flat && twoSources) continue;
                    const std::string name = "kind " + std::to_string(kind) + (flat ? " flat" : "") +
                                             (threeD ? " 3D" : "") + (twoSources ? " two sources" : "");
                    HeadlessWindow win;
                    Experiment ex{win};
                    ex.load();
                    win.select(kindOption(kind));
                    if (flat) win.select(Ctl::Option5);
                    win.setChecked(Ctl::Check1, threeD);
                    win.setText(Ctl::Text17, "1,5");
                    win.setChecked(Ctl::Check17, twoSources);
                    win.onEvents = [](unsigned long long) { return false; };
                    ex.Command1Click();
                    ASSERT_EQ(ex.st.lastOutcome.end, RunEnd::WindowClosed) << name << ex.st.lastOutcome.message;
                    State& st = ex.st;
                    // A point off both axes, with z off the plane.
                    st.S[slot::x(kind)] = 3;
                    st.S[slot::y(kind)] = 4;
                    st.S[slot::z] = 0.5;
                    ex.Diffur1();
                    ex.bookkeeping();
                    const EndDistance how = endDistance(win.selections(), kind);
                    const double dx = how.heightOnly ? 0 : 3, dy = 4 + st.R2, dz = how.withZ ? 0.5 : 0;
                    EXPECT_DOUBLE_EQ(st.R[kind], std::sqrt(dx * dx + dy * dy + dz * dz)) << name;
                }
}

}  // namespace
}  // namespace motus
