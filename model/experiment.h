// The main window's logic: it owns the experiment state and runs the commands
// of the run start, the guide geometry, the right-hand side and the run loop.
// Each procedure takes no arguments and talks only through the state and the
// window's controls.
#pragma once

#include <optional>
#include <string_view>

#include "end_condition.h"
#include "state.h"
#include "window.h"

namespace motus {

// The direction (radians, as the window's angles, with Pi) of the guide of
// kind 1 or 4 at the typed start point, in the sense that leads along it to
// the end point, from the geometry ComputeGuideGeometry left in st. The
// straight guide: towards the end point. The arc guide is the whole circle,
// so both senses come round to the end point; the sense taken is the one in
// which a body going round first meets the end condition c nearest the end
// point, so that a run launched that way ends there; where both are as near,
// or c is no coordinate condition, the shorter way round. Empty for any
// other kind.
std::optional<double> guideStartDirection(const State& st, int kind, EndCondition c);

// What the program is told of a run besides its drawing, for its warnings.
class RunEvents {
public:
    virtual ~RunEvents() = default;
    // A run start has set up its kind; its run loop comes next.
    virtual void runStarted() = 0;
    // The running kind has just met its end condition: its travel time and
    // frozen integrals are stored, the step's position is in Xcur, Ycur.
    virtual void arrived() = 0;
    // A step of the loop is done, the last one included (the step that meets
    // the end condition, or raises StopFlag, or before the window closes):
    // S holds its end, S0 its start, T its time, lastOutcome.steps counts it.
    // Called before the window processes its events; nothing may change the
    // state here. By default nobody listens.
    virtual void stepDone() {}
};

// Drawing the model needs done, bound to the plots when the program is put
// together: the markers at run start and the plotting cadence of the loop.
class PlotHooks {
public:
    virtual ~PlotHooks() = default;
    // May throw a Fault; the run start reports it.
    virtual void drawMarkers() = 0;
    // Handle their own failures and return normally.
    virtual void plotTrajectory() = 0;
    virtual void plotOscillogram() = 0;
};

class Experiment {
public:
    explicit Experiment(Window& window) : win(window) {}
    Experiment(const Experiment&) = delete;
    Experiment& operator=(const Experiment&) = delete;

    void setPlotHooks(PlotHooks* hooks) { plots_ = hooks; }
    void setRunEvents(RunEvents* events) { events_ = events; }

    // The part of window load that belongs to the state: the constants.
    void load() { setConstants(st); }

    // Button handlers.
    void Command1Click();   // "Начать": run start
    void Command2Click();   // "Остановить"
    void Command3Click();   // "Продолжить"
    void Command10Click();  // "Сделать 1 шаг решения"

    // Guide geometry from the typed inputs; a conversion or arithmetic fault
    // propagates to the caller as CalcFault. False when it ended early after
    // one of its two messages, leaving the geometry of the last call.
    bool ComputeGuideGeometry();
    // Its steps: the typed points, velocity and scales; the straight guide's
    // inclination; the arc's centre, radius and end angles (false after the
    // message of an arc that cannot be built).
    void readGuideInputs();
    void straightGuideGeometry();
    bool arcGuideGeometry();
    // Right-hand side: dS from the stage state in S. A fault raises StopFlag
    // and leaves the message to the run loop, which shows it once.
    void Diffur1();
    // The run loop. Buttons pressed during a run start loops nested inside it,
    // on the same state; a loop that would go deeper than this is not started.
    void RunSolver();
    // A click in the Qt window takes up to 4.6 KB of stack a level: 2.3 MB at
    // the bound, half a 4 MiB stack, a message box in the deepest level 80 KB.
    static constexpr int kMaxRunDepth = 500;
    // The loops running now, the outermost included.
    int runDepth() const { return runDepth_; }

    // Shows a message that belongs to the run command under way (its start's
    // checks, its fault, its plots' and its recording's failures) and keeps it
    // as the run's message in st.lastOutcome. Other commands' messages go to
    // the window directly and are no outcome of a run.
    void runMessage(std::string_view text);

    State st;
    Window& win;

    // The pieces below are the procedures' own steps, open to the tests.

    // Run start up to the run loop: reads and checks the inputs, sets up the
    // selected kind and draws the markers. Throws a Fault for an input that is
    // no number or a value that overflows; returns false after the message of
    // a failed check.
    bool prepareRun();
    // Its steps: the typed inputs into the state; every kind's slot at the
    // start point; the per-kind results of kind k cleared.
    void readRunInputs();
    void placeAtStart();
    void resetKindResults(int k);
    // Initial conditions of the run start.
    void startDistanceAndReferenceForces();
    void startForces();
    void setUpKind();
    void startSpeed();
    void initialPotentialEnergies();
    void twoSourceEnergies();

    // Right-hand side pieces.
    void sourceTwoForce(int k);
    void secondSourceForce(int k);
    void straightGuide();
    void arcGuide();
    void freeBody();
    double fieldLawFq(double r) const;
    double fieldLawFm(double r) const;

    // Post-step work of the loop, in its order.
    void bookkeeping();      // energies, deformation rate, integrals
    void endTest();          // travel time and frozen integrals
    void writeReadouts();    // the 43 fields

private:
    // A press of "Начать", "Продолжить" or "Сделать 1 шаг решения" here
    // would start a loop deeper than the bound: it does nothing.
    bool atMaxRunDepth() const { return runDepth_ >= kMaxRunDepth; }
    // The same, recorded as the run's outcome when it is so.
    bool refusedAtMaxRunDepth() {
        if (!atMaxRunDepth()) return false;
        st.lastOutcome.end = RunEnd::NestingBound;
        return true;
    }

    // The steps of RunSolver; a fault ends them. Returns how they ended
    // otherwise: by StopFlag or by the closed window.
    RunEnd runSteps();
    // A run command pressed with no loop running starts a new outcome; a
    // single step counts as stopped from the start.
    void beginRunCommand(bool oneStep);
    // A message of the guide geometry: the run's during a run start.
    void geometryMessage(std::string_view text);

    PlotHooks* plots_ = nullptr;
    RunEvents* events_ = nullptr;
    int runDepth_ = 0;
    // An evaluation of the step failed; the loop's message is due.
    bool solveFailed_ = false;
    // The run start's checks are running: the guide geometry's messages are the run's.
    bool startingRun_ = false;
    // Since the outermost run command started: a stop was pressed, or a
    // single step asked for, at any depth.
    bool stopAsked_ = false;
    // The end condition that raised StopFlag; None once anything else set it.
    EndCondition arrivedAt_ = EndCondition::None;
};

// The polar angle of (x, y) about (x4, y4), in (0, 2*Pi]; B is left in beta.
double polarAngle(const State& st, double x, double y, double& beta);

}  // namespace motus
