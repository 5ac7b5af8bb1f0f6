// How far to trust a result: the experiment as the form holds it, run
// headless at the typed step Dt, at Dt/2 and at Dt/4, each from a run start
// of its own until its end condition, in three threads. The main window's
// state, read-outs and plots are not touched.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "model/controls.h"
#include "model/window.h"

namespace motus {

// Every input of the form at one moment: the text of each field and each
// selection, with the window's decimal separator.
struct FormInputs {
    char separator = ',';
    std::array<std::string, kControlCount> texts;
    std::array<bool, kControlCount> selected{};
};
FormInputs captureInputs(Window& w);

// The results of the results table's columns, in this order.
enum class Result { Time, RS, R2, mV, TmU, T, TpU };
inline constexpr int kResultCount = 7;
// "Time", "RS", "R2", "mV", "TmU", "T", "TpU".
const char* resultName(Result r);

// One run, at Dt / divisor.
struct AccuracyRun {
    int divisor = 1;              // 1, 2 or 4
    bool ok = false;              // ended by its end condition without a message
    bool stopped = false;         // ended by a stop request
    std::string message;          // the first message of a failed run (a solver message, or the cap)
    unsigned long long steps = 0;  // steps made
    std::array<double, kResultCount> values{};  // TimeK and the frozen integrals of the kind
    double energy = 0;            // E - E0 at the end
    std::optional<double> crossing;  // the end condition's crossing inside the last step
};

// One row of the table: the values at Dt, Dt/2, Dt/4, the observed order
// p = log2(|v1 - v2| / |v2 - v4|) where it is defined, and the estimated
// error of the Dt/4 value |v2 - v4| / (2^p - 1) (p = 1 where p is undefined
// or below 0.5); both empty when a run failed.
struct AccuracyRow {
    std::optional<double> order;
    std::optional<double> error;
};

struct AccuracyEstimate {
    int kind = 0;  // the trajectory kind: 1, 4 or 5
    bool cancelled = false;
    std::array<AccuracyRun, 3> runs;
    std::array<AccuracyRow, kResultCount> rows;
};

// The row of a result from its three values.
AccuracyRow accuracyRow(double v1, double v2, double v4);

// At most this many steps a run; a run that reaches it fails with the
// message "Достигнут предел N шагов".
inline constexpr unsigned long long kAccuracyStepCap = 100'000'000;

// Runs the three runs in parallel threads and waits for them. A stop request
// ends every run at its next step (the estimate is then cancelled). progress
// is called from the runs' threads, concurrently, every 10 000 steps of a
// run, with the run's index (0, 1, 2) and its time T. stepCap is for tests.
AccuracyEstimate estimateAccuracy(const FormInputs& inputs, std::stop_token stop = {},
                                  const std::function<void(int run, double t)>& progress = {},
                                  unsigned long long stepCap = kAccuracyStepCap);

// One of the three runs (run 0, 1, 2: at Dt / 2^run) on the calling thread,
// as estimateAccuracy makes it.
AccuracyRun accuracyRun(const FormInputs& inputs, int run, std::stop_token stop = {},
                        const std::function<void(int run, double t)>& progress = {},
                        unsigned long long stepCap = kAccuracyStepCap);

}  // namespace motus
