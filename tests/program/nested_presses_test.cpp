// Ten thousand presses of the buttons that run the loop, during a run of the
// whole program with its plots: loops nest only down to the bound, the
// presses in the deepest loop do nothing, and the run leaves what a plain
// run of as many steps leaves, read-outs and plots alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "program/program.h"

namespace motus {
namespace {

// The default experiment without the stop at the end point, plotting on
// every third step so that the cadence runs on across the levels.
struct DefaultRun {
    DefaultRun() {
        program.load();
        win.setChecked(Ctl::Check16, 0);
        win.setText(Ctl::Text28, "3");
    }
    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program{win, picture1, picture2};
    const State& st = program.experiment.st;
};

TEST(NestedPresses, TenThousandPressesDuringARunLeaveThePlainRunOfAsManySteps) {
    const unsigned long long presses = 10'000, bound = Experiment::kMaxRunDepth;
    const struct {
        const char* name;
        Ctl first;                 // pressed in the processings 1 .. bound - 1
        Ctl then;                  // pressed in the processings bound .. presses
        unsigned long long steps;  // since the last start that set the run up
    } cases[] = {
        // bound levels make their first steps before processing bound; the
        // deepest makes one after each processing; one more each level.
        {"continue", Ctl::Command3, Ctl::Command3, presses + 1 + bound},
        // Every start down to the deepest sets the run up afresh; from the
        // deepest one's start: its steps, then one more each level around it.
        {"start", Ctl::Command1, Ctl::Command1, (presses - bound + 3) + (bound - 1)},
        // In the deepest loop one step raises no stop flag.
        {"continue, then one step", Ctl::Command3, Ctl::Command10, presses + 1 + bound},
    };
    for (const auto& c : cases) {
        DefaultRun nested;
        int deepest = 0;
        unsigned long long refused = 0;
        nested.win.onEvents = [&](unsigned long long n) {
            const int depth = nested.program.experiment.runDepth();
            deepest = std::max(deepest, depth);
            if (n > presses) {
                nested.program.press(Ctl::Command2);
            } else {
                const double t = nested.st.T;
                nested.program.press(n < bound ? c.first : c.then);
                // A press that starts a loop returns when the stop has ended it.
                if (t == nested.st.T) ++refused;
            }
            return true;
        };
        nested.program.press(Ctl::Command1);
        EXPECT_TRUE(nested.win.mainOpen()) << c.name;
        EXPECT_TRUE(nested.win.messages().empty()) << c.name;
        EXPECT_EQ(nested.win.eventCount(), presses + 1) << c.name;
        EXPECT_EQ(deepest, Experiment::kMaxRunDepth) << c.name;
        EXPECT_EQ(refused, presses - (bound - 1)) << c.name;
        EXPECT_EQ(nested.program.experiment.runDepth(), 0) << c.name;
        EXPECT_EQ(nested.st.StopFlag, 1) << c.name;

        DefaultRun plain;
        plain.win.onEvents = [n = c.steps](unsigned long long count) { return count < n; };
        plain.program.press(Ctl::Command1);
        ASSERT_EQ(plain.win.eventCount(), c.steps) << c.name;
        // T is the same running sum of Dt, to the bit.
        EXPECT_EQ(nested.st.T, plain.st.T) << c.name;
        EXPECT_EQ(nested.st.NC, plain.st.NC) << c.name;
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(nested.st.S[i], plain.st.S[i]) << c.name << " S " << i;
        for (const ControlInfo& f : kControls) {
            if (f.kind != CtlKind::Text) continue;
            EXPECT_EQ(nested.win.text(f.id), plain.win.text(f.id)) << c.name << ' ' << f.name;
        }
        // The same points plotted; every start draws its markers, so the
        // counts compare only for a run started once.
        if (c.first != Ctl::Command1) {
            EXPECT_EQ(nested.picture1.operations(), plain.picture1.operations()) << c.name;
            EXPECT_EQ(nested.picture2.operations(), plain.picture2.operations()) << c.name;
        }
    }
}

}  // namespace
}  // namespace motus
