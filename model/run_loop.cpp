// The run loop: classical fourth-order Runge-Kutta steps at the fixed step Dt,
// each followed by the bookkeeping, the end test, the plotting cadence, the
// read-outs and the move of the second source; after every step the run's
// events are told, and between steps the window handles its events, where
// stop, continue and one step act on StopFlag.
//
// Every value is checked where it is stored: a fault ends the step at the
// value that failed, with everything before it stored.
#include <limits>

#include "experiment.h"
#include "fault.h"
#include "messages.h"
#include "number_text.h"
#include "state_layout.h"

namespace motus {

namespace {

// Counts a loop as running for as long as it runs, however it ends.
class RunLevel {
public:
    explicit RunLevel(int& depth) : depth_(depth) { ++depth_; }
    ~RunLevel() { --depth_; }
    RunLevel(const RunLevel&) = delete;
    RunLevel& operator=(const RunLevel&) = delete;

private:
    int& depth_;
};

}  // namespace

// A failure shows its message once, when the loop has ended: the evaluations
// of a step that fail raise StopFlag and go on, so one step could otherwise
// bring up the same box four times and the loop's own fault a fifth.
void Experiment::RunSolver() {
    if (refusedAtMaxRunDepth()) return;
    const RunLevel level(runDepth_);
    solveFailed_ = false;
    RunEnd end = RunEnd::Failed;
    try {
        end = runSteps();
    } catch (const Fault&) {
        solveFailed_ = true;
    }
    if (solveFailed_) {
        solveFailed_ = false;
        end = RunEnd::Failed;
        runMessage(msg::kSolveError);
    }
    st.lastOutcome.end = end;
    st.lastOutcome.condition = end == RunEnd::EndCondition ? arrivedAt_ : EndCondition::None;
}

void Experiment::runMessage(std::string_view text) {
    win.message(text);
    st.lastOutcome.message.assign(text);
}

void Experiment::beginRunCommand(bool oneStep) {
    if (runDepth_ > 0) return;
    st.lastOutcome = RunOutcome{};
    stopAsked_ = oneStep;
}

RunEnd Experiment::runSteps() {
    st.Mx = ck(1 / toNumber(win.text(Ctl::Text29)));
    st.M = ck(1 / toNumber(win.text(Ctl::Text3)));
    st.Mt = toNumber(win.text(Ctl::Text51));

    for (;;) {
        st.StageTime = st.T;
        for (int i = 1; i <= slot::kComponents; ++i) st.S0[i] = st.S[i];

        // K1 = Dt * f(S0) at T; the next stage from S0 + K1/2.
        Diffur1();
        for (int i = 1; i <= slot::kComponents; ++i) {
            st.K1[i] = ck(st.Dt * st.dS[i]);
            st.S[i] = ck(st.K1[i] / 2 + st.S0[i]);
        }
        // K2 = Dt * f(S0 + K1/2) at T + Dt/2; the next stage from S0 + K2/2.
        st.StageTime = ck(st.Dt / 2 + st.T);
        Diffur1();
        for (int i = 1; i <= slot::kComponents; ++i) {
            st.K2[i] = ck(st.Dt * st.dS[i]);
            st.S[i] = ck(st.K2[i] / 2 + st.S0[i]);
        }
        // K3 = Dt * f(S0 + K2/2) at T + Dt/2; the next stage from S0 + K3.
        Diffur1();
        for (int i = 1; i <= slot::kComponents; ++i) {
            st.K3[i] = ck(st.Dt * st.dS[i]);
            st.S[i] = ck(st.S0[i] + st.K3[i]);
        }
        // K4 = Dt * f(S0 + K3) at T + Dt.
        st.StageTime = ck(st.T + st.Dt);
        Diffur1();
        for (int i = 1; i <= slot::kComponents; ++i) st.K4[i] = ck(st.Dt * st.dS[i]);
        // S = S0 + (K1 + 2 K2 + 2 K3 + K4) / 6, summed in this order.
        for (int i = 1; i <= slot::kComponents; ++i)
            st.S[i] = ck((((2 * st.K2[i] + st.K1[i]) + 2 * st.K3[i]) + st.K4[i]) / 6 + st.S0[i]);

        for (int k = 1; k <= 5; ++k) {
            st.Xcur[k] = st.S[slot::x(k)];
            st.Ycur[k] = st.S[slot::y(k)];
            st.VXcur[k] = st.S[slot::vx(k)];
            st.VYcur[k] = st.S[slot::vy(k)];
        }
        if (win.checked(Ctl::Check1)) {
            st.Z5 = st.S[slot::z];
            st.VZ5 = st.S[slot::vz];
        }
        st.T = ck(st.T + st.Dt);

        bookkeeping();
        endTest();
        if (st.NC >= st.NC0) {
            if (plots_) {
                plots_->plotTrajectory();
                plots_->plotOscillogram();
            }
            st.NC = 0;
        }
        writeReadouts();
        // The counter is a 16-bit integer; running past its range is an overflow.
        if (st.NC == std::numeric_limits<int16>::max()) throw CalcFault{};
        st.NC = static_cast<int16>(st.NC + 1);

        // Source 3 stands still during the evaluations of a step and jumps once after it.
        st.X3 = ck(st.VX3 * st.Dt + st.X3);
        st.Y3 = ck(st.VY3 * st.Dt + st.Y3);

        ++st.lastOutcome.steps;
        if (events_) events_->stepDone();

        // StopFlag is raised by a stop, a single step, a failed evaluation
        // (its message decides) or the end condition; a stop pressed during
        // the run outweighs the end condition.
        if (st.StopFlag == 1)
            return arrivedAt_ != EndCondition::None && !stopAsked_ ? RunEnd::EndCondition : RunEnd::Stopped;
        if (!win.processEvents()) return RunEnd::WindowClosed;
    }
}

void Experiment::Command2Click() {
    st.StopFlag = 1;
    stopAsked_ = true;
    arrivedAt_ = EndCondition::None;
}

// In the deepest loop a press does nothing: that loop goes on.
void Experiment::Command3Click() {
    if (refusedAtMaxRunDepth()) return;
    beginRunCommand(false);
    st.StopFlag = 0;
    arrivedAt_ = EndCondition::None;
    RunSolver();
}

// A single step pressed during a run stops the loops around it.
void Experiment::Command10Click() {
    if (runDepth_ > 0) stopAsked_ = true;
    if (refusedAtMaxRunDepth()) return;
    beginRunCommand(true);
    st.StopFlag = 1;
    arrivedAt_ = EndCondition::None;
    RunSolver();
}

}  // namespace motus
