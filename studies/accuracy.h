// How far to trust a result: the experiment as the form holds it, run
// headless at the typed step Dt, at Dt/2 and at Dt/4, each from a run start
// of its own until its end condition, in three threads. The main window's
// state, read-outs and plots are not touched.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/experiment.h"
#include "model/window.h"
#include "model/form_inputs.h"
#include "model/run_warnings.h"

namespace motus {

// The results of the results table's columns, in this order.
enum class Result { Time, RS, R2, mV, TmU, T, TpU };
inline constexpr int kResultCount = 7;
// "Time", "RS", "R2", "mV", "TmU", "T", "TpU".
const char* resultName(Result r);
// The results table's column heads: "Time", "R * S", "R^2", "m * V", "T -- U", "T", "T + U".
const char* resultCaption(Result r);

// One run, at Dt / divisor.
struct AccuracyRun {
    int divisor = 1;              // 2^run
    std::string step;             // the step's text as the run read it
    double dt = 0;                // the step, as read (0 when no number)
    bool ok = false;              // ended by its end condition without a message
    bool stopped = false;         // ended by a stop request
    std::string message;          // the first message of a failed run (a solver message, or the cap)
    unsigned long long steps = 0;  // steps made
    std::array<double, kResultCount> values{};  // TimeK and the frozen integrals of the kind
    double energy = 0;            // E - E0 at the end
    std::optional<double> crossing;  // the end condition's crossing inside the last step
    // The crossing time and the six integrals taken to it (fourth-order
    // quadrature of the integrands at the step ends, the last step cut at
    // the crossing); R * S keeps its factor Dt. Empty without a crossing or
    // with fewer than four steps.
    std::optional<std::array<double, kResultCount>> atCrossing;
    double energyWorst = 0;       // the largest |E - E0| at a step end
    double energyScale = 0;       // |E0| or the largest kinetic energy, whichever is larger
    double energyStart = 0;       // E0 of the kind
    double endX = 0, endY = 0;    // where the run ended
    // The largest distance from source 2's start centre (0, -R2) at a step
    // end, less R2: the height of the path's highest point above its surface.
    double apex = 0;
    // The warnings the window's run of these inputs would raise: at the run
    // start, at the end condition, the first break of the energy balance.
    std::vector<std::string> warnings;
};

// Why three values are not taken as a converging sequence.
enum class Divergence {
    None,
    RunFailed,     // a run failed or was not made
    EnergyBroken,  // a run's energy balance left E0 by more than kEnergyBalanceLimit of its scale
    NotShrinking,  // the differences shrink by less than 2^0.5 (or grow)
    TooFast,       // they shrink faster than the method can: agreement by accident
};

// One row of the table: the values at Dt, Dt/2, Dt/4, the observed order
// p = log2(|v1 - v2| / |v2 - v4|) where it is defined, and an error of the
// Dt/4 value that is not smaller than its real error as far as three runs
// can tell: |v2 - v4| / (2^p - 1) with p at most 1 (the remaining error no
// smaller than the last difference) when the values converge; otherwise the
// larger difference, and the row does not converge.
struct AccuracyRow {
    std::optional<double> order;
    std::optional<double> error;
    Divergence divergence = Divergence::RunFailed;
    bool converges() const { return divergence == Divergence::None; }
};

// A sane observed order lies in this range; outside it the differences are
// no power of the step.
inline constexpr double kMinOrder = 0.5, kMaxOrder = 5.5;
// The share of a value below which the runs of a level do not resolve a
// difference: the rounding of the finest run's n steps, 8 epsilon sqrt(n + 1).
inline double resolvedShare(unsigned long long steps) {
    return 8 * std::numeric_limits<double>::epsilon() * std::sqrt(static_cast<double>(steps) + 1);
}

// The row of a result from its three values. maxOrder: the highest order the
// error is extrapolated with (the estimate uses 1); noise: differences up to
// it are not resolved, and values within it agree.
AccuracyRow accuracyRow(double v1, double v2, double v4, double maxOrder = 1, double noise = 0);

struct AccuracyEstimate {
    int kind = 0;  // the trajectory kind: 1, 4 or 5
    bool cancelled = false;
    std::array<AccuracyRun, 3> runs;
    std::array<AccuracyRow, kResultCount> rows;        // the frozen results at the step end
    std::array<AccuracyRow, kResultCount> atCrossing;  // the crossing time and the integrals to it
    bool energyBroken = false;
    // The order the rows' errors are extrapolated with: 2 where the crossing
    // time shrinks with the method's order, else 1.
    double boundOrder = 1;
    // The compared rows as a longer sequence of runs judged them, when one did.
    std::optional<std::array<AccuracyRow, kResultCount>> compared;
};

// The three runs put together: the rows of the frozen results and of the
// values at the crossing.
AccuracyEstimate assessRuns(int kind, const std::array<AccuracyRun, 3>& runs);

// One plain line: converges to what relative error, or not, with the likely
// cause and what to do (a launch along the guide only advised where the body
// was not launched along it).
std::string verdictText(const AccuracyEstimate& e, char separator, bool launchedAlongGuide = false);
// What every study window says of its pi: the studies' runs take the
// full-precision pi, the main window the constant 3,141592654.
std::string studiesPiNote();

// The tolerances the study windows offer, 1E-3 ... 1E-9; the n of one of them.
inline constexpr int kToleranceDigitsMin = 3, kToleranceDigitsMax = 9;
std::optional<int> toleranceDigits(double tolerance);

// A value with its error to two significant digits, the value to the same
// decimal place: "3600,6499988709 ± 3,6E-09".
std::string plusMinusText(double value, double error, char separator);

// At most this many runs at once, shared by callers that start many (a
// family of guides, each choosing its step): a run waits for a free slot, so
// that the runs under way never outnumber the cores however they nest. A
// freed slot goes to the waiting run of the lowest rank, of equal ranks to
// the one that has waited longest, and wakes only that one.
class RunSlots {
public:
    explicit RunSlots(unsigned count) : free_(count) {}
    // False, without a slot, when stop is requested while waiting.
    bool acquire(std::stop_token stop, double rank = 0);
    void release();

private:
    std::mutex m_;
    unsigned free_;
    // The waiting runs by rank and turn, each woken by its own condition.
    std::map<std::pair<double, unsigned long long>, std::condition_variable_any*> waiting_;
    unsigned long long turns_ = 0;
};

// At most this many steps a run; a run that reaches it fails with the
// message "Достигнут предел N шагов".
inline constexpr unsigned long long kAccuracyStepCap = 100'000'000;

// Runs the three runs in parallel threads and waits for them; without slots,
// at most usableProcessors() of them at once. A stop request
// ends every run at its next step (the estimate is then cancelled). progress
// is called from the runs' threads, concurrently, every 10 000 steps of a
// run, with the run's index (0, 1, 2) and its time T. stepCap is for tests.
AccuracyEstimate estimateAccuracy(const FormInputs& inputs, std::stop_token stop = {},
                                  const std::function<void(int run, double t)>& progress = {},
                                  unsigned long long stepCap = kAccuracyStepCap, RunSlots* slots = nullptr);

// One run at Dt / 2^run on the calling thread, as estimateAccuracy makes it;
// with slots, in one of them (a stop request while waiting gives a run that
// is stopped and made no step). The runs waiting for a slot go by rank, the
// lowest first, and of equal rank the longest waiting. A run's rank is by
// default its step, so that the finest, the longest, goes first and the last
// to end are not the longest started last; a short run that a chain of runs
// waits for in turn ranks as what the chain has left, and kChainRank before
// every run ranked by its step.
inline constexpr double kChainRank = -1;
AccuracyRun accuracyRun(const FormInputs& inputs, int run, std::stop_token stop = {},
                        const std::function<void(int run, double t)>& progress = {},
                        unsigned long long stepCap = kAccuracyStepCap, RunSlots* slots = nullptr,
                        std::optional<double> rank = std::nullopt);

// Where a step crossed the end condition's level: the cubic Hermite through
// the step's start (S0 at t0) and end (S at t1), positions and velocities of
// the running kind, meets the level, the distance measured as the end test
// measures it. Empty without a sign change inside the step.
std::optional<double> stepCrossing(const State& st, const Selections& sel, double t0, double t1);

// A run's observer that takes the crossing inside the step that met the end
// condition, the step's start at the time of the step end before (the run
// start's T for the first) and its end at T as the run sums it.
class CrossingWatch final : public RunEvents {
public:
    CrossingWatch(const State& st, const Window& w) : st_(st), w_(w) {}
    void runStarted() override;
    void arrived() override { arrivedNow_ = true; }
    void stepDone() override;
    // The crossing of the run started last; empty until it meets its end condition.
    const std::optional<double>& crossing() const { return crossing_; }

private:
    const State& st_;
    const Window& w_;
    double start_ = 0;
    bool arrivedNow_ = false;
    std::optional<double> crossing_;
};

// The step text a run at Dt / divisor reads: the typed one divided, as a
// text that reads back to the quotient; a text that is no number stays.
std::string dividedStepText(const std::string& typed, int divisor, char separator);

// The form's step Dt, s, as "шаг, с" reads; 0 for a text that is no number.
double formStep(const FormInputs& in);
// Sets "шаг, с" to the step: the window's own text where it reads back to
// the step exactly, else the shortest text that does.
void setFormStep(FormInputs& in, double step);

// The rows a step is chosen by: those at the crossing, with R * S per unit
// step (R * S is the step times the integral of |R| v dt).
std::array<AccuracyRow, kResultCount> comparedRows(const AccuracyEstimate& e);
// On a guide, with the run at twice the estimate's coarsest step: a compared
// row whose four values' differences grew at the coarser level, turned back
// at the finest, or shrank more than 24 times (the method's order 4 gives
// 16) while the finest is above the rounding gets at least the spread of
// the four values as its error. The stiff contact's fast oscillation, kicked
// by the rounding of every step, adds to R^2 an amount that grows with the
// step count: three runs may show it as a fast convergence.
void judgeSteadiness(AccuracyEstimate& e, const AccuracyRun& coarser);

// The rounding floor of R^2 on a guide: every step's rounding of the
// position (epsilon times the distance from source 2's centre) kicks the
// contact's fast oscillation, whose amplitude then grows like a random walk,
// sqrt(n) kicks; the swing's reaction C1 A adds (C1 A)^2 / 4 m1 to R^2's
// integrand, in all C1^2 eps^2 L^2 T n / (8 m1) over the run. An upper
// estimate (the damper keeps the swing smaller: measured 1E-4 of it at
// C1 = 1E4); negligible at the preset's C1 = 10.
double contactFloor(const FormInputs& in, const AccuracyRun& fine);
// The estimate's R^2 rows with that floor as their noise and least error.
void applyContactFloor(AccuracyEstimate& e, const FormInputs& in);

// The largest relative error among the compared rows and the energy
// balance (its largest drift over its scale); infinite where a row does not
// converge.
double worstRelativeError(const AccuracyEstimate& e);

// The same for the run of the estimate at Dt / 2^run: each compared value
// off by its distance from the finest run's value plus that one's error, and
// the run's own energy balance.
double runRelativeError(const AccuracyEstimate& e, int run);

inline constexpr double kDefaultTolerance = 1e-6;

// The most halvings of the form's step a study makes: Dt / 2^30 is far
// below any step a run of the step cap could use.
inline constexpr int kMostHalvings = 30;

// The contact's angular frequency omega = sqrt(C1 / m1) as the form's fields
// give it (the contact force C1 * D acts on m1); NaN where one is no number.
double contactOmega(const FormInputs& in);

struct StepChoice {
    bool reached = false;
    bool cancelled = false;
    std::string reason;          // why not, when not reached
    AccuracyEstimate estimate;   // the last level: runs at 4 h, 2 h and h
    // The chosen step: the coarsest run of the last level whose bound meets
    // the tolerance (or h, the last tried, when not reached).
    double step = 0;
    std::string stepText;        // the step as "шаг, с" takes it
    unsigned long long steps = 0;  // steps of the run at that step
    double worst = 0;            // runRelativeError of that run
};

// Halves the form's step until every compared result has a relative error
// at or below tolerance. The first three runs go in parallel; each further
// level adds one run at half the finest step so far, reusing the two before.
// On a guide whose contact is unstable at the form's step the first run is
// at the step that resolves the contact. Stops when the next run would
// exceed stepCap steps, or after kMostHalvings halvings. progress gets the
// run's index (the step is Dt / 2^run) and its time. With expected, the
// choice ends at the first level that misses the tolerance by an error that
// shrank from the level before: the level expected to meet it at that rate
// of shrinking, as the index of its coarsest run, goes to expected. Such a
// choice makes a few short runs that its caller waits for: they go first in
// the slots' line. Without slots, at most usableProcessors() runs go at
// once, the coarser first.
StepChoice chooseStep(const FormInputs& inputs, double tolerance = kDefaultTolerance, std::stop_token stop = {},
                      const std::function<void(int run, double t)>& progress = {},
                      unsigned long long stepCap = kAccuracyStepCap, RunSlots* slots = nullptr,
                      int* expected = nullptr);

}  // namespace motus
