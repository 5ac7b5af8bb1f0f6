// The run loop: classical fourth-order Runge-Kutta steps at the fixed step Dt,
// each followed by the bookkeeping, the end test, the plotting cadence, the
// read-outs and the move of the second source; between steps the window
// handles its events, where stop, continue and one step act on StopFlag.
#include <cmath>
#include <limits>

#include "experiment.h"
#include "fault.h"
#include "number_text.h"
#include "stage_kernels.h"

namespace motus {

namespace {

constexpr const char* kSolveError = "Ошибка решения уравнений";
constexpr int kComponents = 20;

enum class Stage { Half, Whole };

// One of the first three stages, value by value: the increments K = Dt * dS
// and the state of the next evaluation, S = K/2 + S0 or S = S0 + K; a value
// that is not finite ends the step with everything before it stored.
template <Stage stage>
void formStageByValue(State& st, StateVector& K) {
    for (int i = 1; i <= kComponents; ++i) {
        K[i] = ck(st.Dt * st.dS[i]);
        if constexpr (stage == Stage::Half) st.S[i] = ck(K[i] / 2 + st.S0[i]);
        if constexpr (stage == Stage::Whole) st.S[i] = ck(st.S0[i] + K[i]);
    }
}

// The last stage's increments K4 = Dt * dS, all of them, then the step's
// result S = S0 + (K1 + 2 K2 + 2 K3 + K4) / 6, summed in this order.
void lastStageByValue(State& st) {
    for (int i = 1; i <= kComponents; ++i) st.K4[i] = ck(st.Dt * st.dS[i]);
    for (int i = 1; i <= kComponents; ++i)
        st.S[i] = ck((((2 * st.K2[i] + st.K1[i]) + 2 * st.K3[i]) + st.K4[i]) / 6 + st.S0[i]);
}

// The stages are formed by the wide kernels, which store nothing when a value
// is not finite; such a stage is formed again value by value.
using StageKernel = decltype(stages::StageKernels::half);

template <Stage stage>
inline void formStage(StageKernel kernel, State& st, StateVector& K) {
    if (!kernel(st.Dt, st.dS.data() + 1, st.S0.data() + 1, K.data() + 1, st.S.data() + 1)) [[unlikely]]
        formStageByValue<stage>(st, K);
}

inline void lastStageAndResult(const stages::StageKernels& kx, State& st) {
    if (!kx.last(st.Dt, st.dS.data() + 1, st.K1.data() + 1, st.K2.data() + 1, st.K3.data() + 1,
                 st.S0.data() + 1, st.K4.data() + 1, st.S.data() + 1)) [[unlikely]]
        lastStageByValue(st);
}

}  // namespace

void Experiment::RunSolver() {
    const stages::StageKernels& kx = stages::kernels();
    try {
        st.Mx = ck(1 / toNumber(win.text(Ctl::Text29)));
        st.M = ck(1 / toNumber(win.text(Ctl::Text3)));
        st.Mt = toNumber(win.text(Ctl::Text51));

        for (;;) {
            st.StageTime = st.T;
            kx.copy(st.S0.data() + 1, st.S.data() + 1);

            // K1 = Dt * f(S0), at T.
            Diffur1();
            formStage<Stage::Half>(kx.half, st, st.K1);
            // K2 = Dt * f(S0 + K1/2), at T + Dt/2.
            st.StageTime = ck(st.Dt / 2 + st.T);
            Diffur1();
            formStage<Stage::Half>(kx.half, st, st.K2);
            // K3 = Dt * f(S0 + K2/2), at T + Dt/2.
            Diffur1();
            formStage<Stage::Whole>(kx.whole, st, st.K3);
            // K4 = Dt * f(S0 + K3), at T + Dt.
            st.StageTime = ck(st.T + st.Dt);
            Diffur1();
            lastStageAndResult(kx, st);

            for (int k = 1; k <= 5; ++k) {
                st.Xcur[k] = st.S[k];
                st.Ycur[k] = st.S[k + 5];
                st.VXcur[k] = st.S[k + 10];
                st.VYcur[k] = st.S[k + 15];
            }
            if (win.checked(Ctl::Check1) == 1) {
                st.Z5 = st.S[2];
                st.VZ5 = st.S[12];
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

            if (st.StopFlag == 1) return;
            if (!win.processEvents()) return;
        }
    } catch (const CalcFault&) {
        win.message(kSolveError);
    }
}

void Experiment::Command2Click() { st.StopFlag = 1; }

void Experiment::Command3Click() {
    st.StopFlag = 0;
    RunSolver();
}

void Experiment::Command10Click() {
    st.StopFlag = 1;
    RunSolver();
}

}  // namespace motus
