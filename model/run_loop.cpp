// The run loop: classical fourth-order Runge-Kutta steps at the fixed step Dt,
// each followed by the bookkeeping, the end test, the plotting cadence, the
// read-outs and the move of the second source; between steps the window
// handles its events, where stop, continue and one step act on StopFlag.
#include <cmath>
#include <cstring>
#include <limits>

#include "experiment.h"
#include "fault.h"
#include "number_text.h"

namespace motus {

namespace {

constexpr const char* kSolveError = "Ошибка решения уравнений";
constexpr int kComponents = 20;

enum class Stage { Half, Whole };

// Two components side by side: every operation on a pair is the same IEEE
// operation on each of them, so the results are those of the scalar form.
using Pair = double __attribute__((vector_size(16)));
constexpr int kPairs = kComponents / 2;

inline Pair load(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sum of a stage's values is not finite when one of them is not (or,
// harmlessly, when the sum itself overflows: the value-by-value form then
// finds no fault and stores the same values).
inline bool finite(Pair sum) { return std::isfinite(sum[0] + sum[1]); }

// One of the first three stages: the increments K = Dt * dS and the state of
// the next evaluation, S = K/2 + S0 or S = S0 + K. The values are formed and
// tested for faults as a whole, and stored only when all are finite; a stage
// with a fault is formed again value by value, so that it ends at the value
// that failed with everything before it stored, as a step does. A K that is
// not finite makes its S not finite, so S alone is tested where it is formed.
template <Stage stage>
void formStage(State& st, StateVector& K) {
    const double dt = st.Dt;
    const double* const dS = st.dS.data() + 1;
    const double* const S0 = st.S0.data() + 1;
    Pair k[kPairs], s[kPairs];
    Pair sum{};
    for (int i = 0; i < kPairs; ++i) {
        k[i] = dt * load(dS + 2 * i);
        if constexpr (stage == Stage::Half) s[i] = k[i] / 2.0 + load(S0 + 2 * i);
        if constexpr (stage == Stage::Whole) s[i] = load(S0 + 2 * i) + k[i];
        sum += s[i];
    }
    if (!finite(sum)) [[unlikely]] {
        for (int i = 1; i <= kComponents; ++i) {
            K[i] = ck(dt * st.dS[i]);
            if constexpr (stage == Stage::Half) st.S[i] = ck(K[i] / 2 + st.S0[i]);
            if constexpr (stage == Stage::Whole) st.S[i] = ck(st.S0[i] + K[i]);
        }
        return;
    }
    std::memcpy(K.data() + 1, k, sizeof k);
    std::memcpy(st.S.data() + 1, s, sizeof s);
}

// The last stage's increments K4 = Dt * dS and the step's result from the
// four increments, S = S0 + (K1 + 2 K2 + 2 K3 + K4) / 6, summed in this order;
// tested like a stage, and formed again value by value, all K4 before S, when
// anything is not finite.
void lastStageAndResult(State& st) {
    const double dt = st.Dt;
    const double* const dS = st.dS.data() + 1;
    const double* const K1 = st.K1.data() + 1;
    const double* const K2 = st.K2.data() + 1;
    const double* const K3 = st.K3.data() + 1;
    const double* const S0 = st.S0.data() + 1;
    Pair k4[kPairs], s[kPairs];
    Pair sum{};
    for (int i = 0; i < kPairs; ++i) {
        const int j = 2 * i;
        k4[i] = dt * load(dS + j);
        s[i] = (((2.0 * load(K2 + j) + load(K1 + j)) + 2.0 * load(K3 + j)) + k4[i]) / 6.0 +
               load(S0 + j);
        // A K4 that is not finite makes its S not finite.
        sum += s[i];
    }
    if (!finite(sum)) [[unlikely]] {
        for (int i = 1; i <= kComponents; ++i) st.K4[i] = ck(dt * st.dS[i]);
        for (int i = 1; i <= kComponents; ++i)
            st.S[i] = ck((((2 * st.K2[i] + st.K1[i]) + 2 * st.K3[i]) + st.K4[i]) / 6 + st.S0[i]);
        return;
    }
    std::memcpy(st.K4.data() + 1, k4, sizeof k4);
    std::memcpy(st.S.data() + 1, s, sizeof s);
}

}  // namespace

void Experiment::RunSolver() {
    try {
        st.Mx = ck(1 / toNumber(win.text(Ctl::Text29)));
        st.M = ck(1 / toNumber(win.text(Ctl::Text3)));
        st.Mt = toNumber(win.text(Ctl::Text51));

        for (;;) {
            st.StageTime = st.T;
            std::memcpy(st.S0.data() + 1, st.S.data() + 1, kComponents * sizeof(double));

            // K1 = Dt * f(S0), at T.
            Diffur1();
            formStage<Stage::Half>(st, st.K1);
            // K2 = Dt * f(S0 + K1/2), at T + Dt/2.
            st.StageTime = ck(st.Dt / 2 + st.T);
            Diffur1();
            formStage<Stage::Half>(st, st.K2);
            // K3 = Dt * f(S0 + K2/2), at T + Dt/2.
            Diffur1();
            formStage<Stage::Whole>(st, st.K3);
            // K4 = Dt * f(S0 + K3), at T + Dt.
            st.StageTime = ck(st.T + st.Dt);
            Diffur1();
            lastStageAndResult(st);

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
