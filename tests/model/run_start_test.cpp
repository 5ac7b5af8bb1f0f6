// "Начать": reading the inputs, the checks and their messages, what a failed
// start leaves behind, and the hand-over to the run loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "model/fault.h"
#include "model/messages.h"
#include "model/number_text.h"

namespace motus {
namespace {

using namespace msg;

// The window is declared before the experiment because the experiment is built on a reference to
// it, and members are constructed in the order of declaration. The tests start from the window's
// own defaults, with setConstants in place of load().
class RunStart : public ::testing::Test {
protected:
    RunStart() {
        setConstants(st);
        // A start that wrongly passes must not run for long.
        win.onEvents = [](unsigned long long) { return false; };
    }

    // Presses the start button and returns the messages of that press alone. The event count is
    // not cleared, so a test that presses more than once has to compare it with the count before
    // the press.
    std::vector<std::string> press() {
        win.clearMessages();
        ex.Command1Click();
        return win.messages();
    }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

using Messages = std::vector<std::string>;

// One start that differs from the defaults by what change does to a fresh window; message is the
// single one expected.
struct Case {
    const char* name;
    std::function<void(HeadlessWindow&)> change;
    const char* message;  // nullptr: the run starts
};

TEST_F(RunStart, ChecksAndTheirMessages) {
    const Case cases[] = {
        {"defaults", [](HeadlessWindow&) {}, nullptr},
        {"R2 = 0 divides the reference forces", [](HeadlessWindow& w) { w.setText(Ctl::Text13, "0"); }, kBadInput},
        {"zero Mx", [](HeadlessWindow& w) { w.setText(Ctl::Text29, "0"); }, kBadInput},
        {"zero M", [](HeadlessWindow& w) { w.setText(Ctl::Text3, "0"); }, kBadInput},
        {"negative scale", [](HeadlessWindow& w) { w.setText(Ctl::Text29, "-5"); }, nullptr},
        {"NC0 beyond 16 bits", [](HeadlessWindow& w) { w.setText(Ctl::Text28, "40000"); }, kBadInput},
        {"power of ten overflows", [](HeadlessWindow& w) { w.setText(Ctl::Text21, "400"); }, kBadInput},
        {"power of ten underflows to 0", [](HeadlessWindow& w) { w.setText(Ctl::Text22, "-400"); }, nullptr},
        {"VZ5 not a number with Check1",
         [](HeadlessWindow& w) {
             // Check1 decides whether Text17 is read at all: the same text is refused here and
             // ignored in the next case, where Check1 is left clear.
             w.setChecked(Ctl::Check1, 1);
             w.setText(Ctl::Text17, "abc");
         },
         kBadInput},
        {"VZ5 not read without Check1", [](HeadlessWindow& w) { w.setText(Ctl::Text17, "abc"); }, nullptr},
        {"Xn = Xk", [](HeadlessWindow& w) { w.setText(Ctl::Text9, "32,4"); }, kStartNotLeftOfEnd},
        {"flat field, start on the source plane",
         [](HeadlessWindow& w) {
             // The source lies at y = -R2, which is -10 with the defaults. Check17 stays checked,
             // so the expected message also shows that this test comes before the one for the
             // second source's law.
             w.select(Ctl::Option5);
             w.setText(Ctl::Text10, "-10");
         },
         kFlatBelowSource},
        {"flat field const, start just above the plane",
         [](HeadlessWindow& w) {
             // A start 0,05 above the plane is refused under the const law; the next case takes
             // the same height under the var law and runs.
             w.select(Ctl::Option5);
             w.select(Ctl::Option16);
             w.setChecked(Ctl::Check17, 0);
             w.setText(Ctl::Text10, "-9,95");
         },
         kConstBelowSource},
        {"flat field var, start just above the plane",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option5);
             // With Check17 left checked this start would end with the second source message, as
             // the flat field case further down shows.
             w.setChecked(Ctl::Check17, 0);
             w.setText(Ctl::Text10, "-9,95");
         },
         nullptr},
        {"sphere const, start level with the source",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option16);
             w.setChecked(Ctl::Check17, 0);
             w.setText(Ctl::Text10, "-10");
         },
         kConstBelowSource},
        {"sphere var, start level with the source",
         [](HeadlessWindow& w) {
             // The start is level with the source but still at x = -9, so the distance to it is 9
             // and not 0.
             w.setChecked(Ctl::Check17, 0);
             w.setText(Ctl::Text10, "-10");
         },
         nullptr},
        {"second source in a flat field", [](HeadlessWindow& w) { w.select(Ctl::Option5); }, kSecondSourceLaw},
        {"second source with const", [](HeadlessWindow& w) { w.select(Ctl::Option16); }, kSecondSourceLaw},
        {"second source with power 1", [](HeadlessWindow& w) { w.select(Ctl::Option10); }, kSecondSourceLaw},
        {"second source with sign +", [](HeadlessWindow& w) { w.select(Ctl::Option18); }, kSecondSourceLaw},
        {"start on source 2 with the 1/R law",
         [](HeadlessWindow& w) {
             // Cleared because power 1 together with the second source is refused with a message
             // of its own, which would hide the fault looked for here. The start (0, -10) is the
             // centre of the source, where the distance is 0.
             w.setChecked(Ctl::Check17, 0);
             w.select(Ctl::Option10);
             w.setText(Ctl::Text9, "0");
             w.setText(Ctl::Text10, "-10");
         },
         kBadInput},
        {"start on source 2 with the 1/R^2 law",
         [](HeadlessWindow& w) {
             w.setChecked(Ctl::Check17, 0);
             w.setText(Ctl::Text9, "0");
             w.setText(Ctl::Text10, "-10");
         },
         kBadInput},
        {"start on source 3", [](HeadlessWindow& w) { w.setText(Ctl::Text9, "20"); }, kBadInput},
        {"straight guide without stiffness",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option1);
             w.setText(Ctl::Text4, "0");
         },
         kBadInput},
        {"arc guide without stiffness",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option4);
             w.setText(Ctl::Text4, "0");
         },
         kBadInput},
    };
    // Each case has its own window and experiment, so no change leaks into the next one. The
    // fixture's pair is not used here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow w;
        Experiment e(w);
        setConstants(e.st);
        w.onEvents = [](unsigned long long) { return false; };
        c.change(w);
        e.Command1Click();
        if (c.message) {
            EXPECT_EQ(w.messages(), Messages{c.message});
            EXPECT_EQ(w.eventCount(), 0u) << "the run loop was entered";
        } else {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(w.messages().empty()) << w.messages().front();
            // The handler ends the loop at its first event processing. The time is then 0 + Dt,
            // which is exact, so plain equality holds.
            EXPECT_EQ(e.st.T, e.st.Dt) << "one step of the run loop";
        }
    }
}

// Text17 is not in the list because it is read only with Check1 checked; the case table above
// covers it.
TEST_F(RunStart, EveryInputFieldMustHoldANumber) {
    const Ctl fields[] = {Ctl::Text21, Ctl::Text22, Ctl::Text23, Ctl::Text1,  Ctl::Text2,  Ctl::Text11, Ctl::Text12,
                          Ctl::Text13, Ctl::Text4,  Ctl::Text5,  Ctl::Text24, Ctl::Text7,  Ctl::Text8,  Ctl::Text9,
                          Ctl::Text10, Ctl::Text19, Ctl::Text20, Ctl::Text26, Ctl::Text27, Ctl::Text16, Ctl::Text18,
                          Ctl::Text54, Ctl::Text28, Ctl::Text29, Ctl::Text3,  Ctl::Text51};
    for (Ctl f : fields) {
        for (const char* bad : {"", "abc", "1,2,3"}) {
            SCOPED_TRACE(std::string(info(f).name) + " = \"" + bad + "\"");
            HeadlessWindow w;
            Experiment e(w);
            setConstants(e.st);
            w.onEvents = [](unsigned long long) { return false; };
            w.setText(f, bad);
            e.Command1Click();
            EXPECT_EQ(w.messages(), Messages{kBadInput});
            EXPECT_EQ(w.eventCount(), 0u);
        }
    }
}

// 2,5 and 3,5 go to the even neighbours 2 and 4, as in parseInt16. Results below 1, here from 0
// and -3, are raised to 1.
TEST_F(RunStart, StepCountIsRoundedHalvesToEvenAndAtLeastOne) {
    const struct {
        const char* text;
        int nc0;
    } cases[] = {{"0", 1}, {"-3", 1}, {"2,5", 2}, {"3,5", 4}, {"1", 1}, {"7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        win.setText(Ctl::Text28, c.text);
        // prepareRun is called directly, so no run loop follows and the experiment can be used
        // again for the next text.
        ASSERT_TRUE(ex.prepareRun());
        EXPECT_EQ(st.NC0, c.nc0);
    }
}

TEST_F(RunStart, ReadsAndScalesTheInputs) {
    win.setText(Ctl::Text21, "2");
    win.setText(Ctl::Text23, "1");
    win.setText(Ctl::Text1, "1,5");
    win.setText(Ctl::Text13, "0,5");
    win.setText(Ctl::Text22, "-400");
    win.setText(Ctl::Text29, "5");
    win.setText(Ctl::Text3, "-4");
    win.setText(Ctl::Text51, "2");
    ASSERT_TRUE(ex.prepareRun());
    EXPECT_EQ(st.ExpM, 2);
    // The mass is the field times the power of ten: 1,5 * 10^2 = 150.
    EXPECT_EQ(st.m1, 150);
    EXPECT_EQ(st.m2, 100);
    EXPECT_EQ(st.ExpR, 1);
    // The radius has its own exponent: 0,5 * 10^1 = 5.
    EXPECT_EQ(st.R2, 5);
    // 10^-400 underflows to 0: no fault, and no charges.
    EXPECT_EQ(st.q1, 0);
    EXPECT_EQ(st.q2, 0);
    // The length and speed-independent scales are typed as divisors: 5 gives Mx = 1/5 and -4 gives
    // M = -1/4, which is why a zero in either field is refused. Mt is taken as typed.
    EXPECT_EQ(st.Mx, 0.2);
    EXPECT_EQ(st.M, -0.25);
    EXPECT_EQ(st.Mt, 2);
    EXPECT_EQ(st.m3, st.m2);
    // The third source's abscissa follows R2: twice 5 here, and 20 with the default radius of 10,
    // the place where the case table puts a start on source 3.
    EXPECT_EQ(st.X3, 2 * 5);
    EXPECT_EQ(st.VZ5, 0);

    // The second preparation runs on the same state, so m3 has to be set back to 0 and must not
    // keep the value of the first one.
    win.setChecked(Ctl::Check17, 0);
    win.setChecked(Ctl::Check1, 1);
    win.setText(Ctl::Text17, "1,5");
    ASSERT_TRUE(ex.prepareRun());
    EXPECT_EQ(st.m3, 0);
    EXPECT_EQ(st.q3, 0);
    EXPECT_EQ(st.VZ5, 1.5);
}

// The PerKind arrays are indexed by the kind of trajectory: 1 is the straight guide, 4 the arc, 5
// free motion. Filling them with 7 tells a slot that was reset from one that was left alone.
TEST_F(RunStart, ResetsOnlyTheSelectedKind) {
    // Results of earlier runs of other kinds stay for the table.
    for (PerKind* a : {&st.TimeK, &st.ResMV, &st.IntT, &st.Ej, &st.Ej1, &st.D, &st.VR}) a->fill(7);
    st.Active.fill(0);
    st.Z5 = 3;
    st.Z5Prev = 3;
    st.S[2] = 3;
    st.StopFlag = 1;
    win.select(Ctl::Option1);
    ASSERT_TRUE(ex.prepareRun());
    EXPECT_EQ(st.TrajKind, 1);
    // D is left out of this loop; below only its entry for kind 4 is checked, which has to
    // survive.
    for (PerKind* a : {&st.TimeK, &st.ResMV, &st.IntT, &st.Ej, &st.Ej1, &st.VR}) {
        EXPECT_EQ((*a)[1], 0);
        EXPECT_EQ((*a)[4], 7);
        EXPECT_EQ((*a)[5], 7);
    }
    EXPECT_EQ(st.D[4], 7);
    EXPECT_EQ(st.Active[1], 1);
    EXPECT_EQ(st.Active[5], 0);
    // Every slot at the start point at rest, z at 0, the previous positions there too.
    for (int k : {2, 3, 4}) {
        // S holds five x, five y, five vx and five vy from index 1 on, so k + 5 is the y and k +
        // 10 the vx of slot k. The default start is at (-9, 0).
        EXPECT_EQ(st.S[k + 5], 0);
        EXPECT_EQ(st.S[k + 10], 0);
        EXPECT_EQ(st.XPrev[k], -9);
    }
    // Index 2 is not an x here but the z coordinate that Z5 is taken from, so the start abscissa
    // is checked in slot 3 and S[2] has to be 0.
    EXPECT_EQ(st.S[3], -9);
    EXPECT_EQ(st.S[2], 0);
    EXPECT_EQ(st.Z5, 0);
    EXPECT_EQ(st.Z5Prev, 0);
    EXPECT_EQ(st.NC, 1);
    EXPECT_EQ(st.T, 0);
    // prepareRun leaves the stop flag to Command1Click.
    EXPECT_EQ(st.StopFlag, 1);
}

// The inputs are stored one after another as they are read, with no rollback. The order Text18,
// Text54, Text28 therefore shows in the state: Kj is new, while Dt and NC0 are as before. The stop
// flag is lowered only after a successful preparation, so it stays raised.
TEST_F(RunStart, AFaultKeepsWhatWasStoredBeforeIt) {
    st.StopFlag = 1;
    st.Dt = 0.25;
    win.setText(Ctl::Text18, "7");
    win.setText(Ctl::Text54, "x");
    EXPECT_EQ(press(), Messages{kBadInput});
    EXPECT_EQ(st.Kj, 7);      // read before the bad field
    EXPECT_EQ(st.Dt, 0.25);   // the bad field itself
    EXPECT_EQ(st.NC0, 0);     // not reached
    EXPECT_EQ(st.StopFlag, 1);
}

TEST_F(RunStart, SecondSourceLawIsCheckedAfterTheSpeedAndTheResetButBeforeR0IsShown) {
    // With the z speed the start speed differs from the one the guide
    // geometry shows, so Text6 tells which of the two wrote it last.
    win.select(Ctl::Option5);
    win.setChecked(Ctl::Check1, 1);
    win.setText(Ctl::Text17, "3");
    // The default kind is free motion, index 5. A zero there afterwards proves that the reset ran
    // before the law was refused.
    st.TimeK[5] = 9;
    EXPECT_EQ(press(), Messages{kSecondSourceLaw});
    EXPECT_EQ(st.Msg, kSecondSourceLaw);
    EXPECT_EQ(st.TimeK[5], 0);
    // The speed is sqrt(13.025^2 + 2^2 + 3^2), about 13.515; without the z part it would be about
    // 13.178. The tolerance leaves room for the 15-digit text in the field.
    EXPECT_NEAR(toNumber(win.text(Ctl::Text6)), std::sqrt(13.025 * 13.025 + 4 + 9), 1e-13);
    // The field still holds its initial text, so R0 has not been written to it.
    EXPECT_EQ(win.text(Ctl::Text30), "Text30");
}

TEST_F(RunStart, AGuideGeometryMessageDoesNotStopTheStart) {
    // A first start on the arc leaves its geometry; a second with start and
    // end level and a radius below half the chord gets "увеличьте R4" after
    // taking the typed radius, and runs with the arc centre as it stood.
    win.select(Ctl::Option4);
    win.setChecked(Ctl::Check17, 0);
    EXPECT_EQ(press(), Messages{});
    const double y4 = st.Y4, alfaN4 = st.AlfaN4;
    // Both ends now lie at y = 0, from x = -9 to x = 32.4. Half the chord is 20.7, so no circle of
    // radius 15 passes through both.
    win.setText(Ctl::Text20, "0");
    win.setText(Ctl::Text15, "15");
    EXPECT_EQ(press(), Messages{kIncreaseR4});
    EXPECT_EQ(st.R4, 15);
    EXPECT_EQ(st.Y4, y4);
    EXPECT_EQ(st.AlfaN4, alfaN4);
    // One step was made after the message, so the start did go on into the run loop.
    EXPECT_EQ(st.T, st.Dt);
}

TEST_F(RunStart, ClearsTheStopFlagAndEntersTheRunLoop) {
    st.StopFlag = 1;
    EXPECT_EQ(press(), Messages{});
    // With the flag left raised the loop would end before processing events.
    EXPECT_EQ(win.eventCount(), 1u);
    EXPECT_EQ(st.T, st.Dt);
}

// Stands in for the plots at run start.
class MarkerStub : public PlotHooks {
public:
    explicit MarkerStub(Window& w) : win(w) {}
    // The count and the text of Text30 are recorded before the fault is thrown, so they tell what
    // the window showed at the call even when the start fails.
    void drawMarkers() override {
        ++calls;
        text30 = win.text(Ctl::Text30);
        if (fault) fault();
    }
    void plotTrajectory() override {}
    void plotOscillogram() override {}

    Window& win;
    int calls = 0;
    std::string text30;
    std::function<void()> fault;
};

TEST_F(RunStart, MarkersAreDrawnLastAndTheirFaultsEndTheStart) {
    MarkerStub markers(win);
    // The experiment is given the address of a local object, so the stub has to outlive the
    // presses below.
    ex.setPlotHooks(&markers);
    EXPECT_EQ(press(), Messages{});
    EXPECT_EQ(markers.calls, 1);
    // R0 was already in its field when the markers were drawn, which fixes the order of the two.
    EXPECT_EQ(markers.text30, numberToText(st.R0, ','));

    // Both exception types have to end in the same message and must not leave Command1Click.
    for (const std::function<void()>& fault :
         {std::function<void()>([] { throw Fault{}; }), std::function<void()>([] { throw CalcFault{}; })}) {
        markers.fault = fault;
        st.StopFlag = 1;
        // press() does not reset the count, and the first start has already processed one event,
        // so an unchanged count shows that the loop was not entered.
        const auto events = win.eventCount();
        EXPECT_EQ(press(), Messages{kBadInput});
        EXPECT_EQ(win.eventCount(), events);
        EXPECT_EQ(st.StopFlag, 1);
    }
}

}  // namespace
}  // namespace motus
