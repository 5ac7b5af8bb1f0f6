// The accuracy estimate of the preset flight: the whole estimate (three runs
// in three threads) against its longest run, the one at Dt/4, made alone on
// one thread through the same code; and the step choice against its finest
// run. With a core for each run the estimate
// takes hardly longer than that run. One item is one step of the Dt/4 run
// in both, so that their rates compare as the inverse of their times.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "experiments.h"

namespace motus::bench {
namespace {

void BM_Accuracy(benchmark::State& state) {
    const FormInputs inputs = presetInputs();
    unsigned long long steps = 0;
    for (auto _ : state) {
        const AccuracyEstimate e = estimateAccuracy(inputs);
        if (!e.runs[0].ok || !e.runs[1].ok || !e.runs[2].ok) {
            state.SkipWithError("a run of the estimate failed");
            return;
        }
        steps = e.runs[2].steps;
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

// One run of the estimate alone, on this thread, timed as the whole.
void timeOneRun(benchmark::State& state, const FormInputs& inputs, int run) {
    unsigned long long steps = 0;
    for (auto _ : state) {
        const AccuracyRun r = accuracyRun(inputs, run);
        if (!r.ok) {
            state.SkipWithError(("the run alone failed: " + r.message).c_str());
            return;
        }
        steps = r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

void BM_AccuracyQuarter(benchmark::State& state) { timeOneRun(state, presetInputs(), 2); }

// The step choice of the preset free flight at the default tolerance, and
// its finest run alone (found by one choice before the timing), both on the
// same items: the steps of that finest run.
struct ChoiceCase {
    FormInputs inputs;
    double tolerance;
};

ChoiceCase choiceCase(bool arc) {
    ChoiceCase c{presetInputs(), arc ? 1e-3 : kDefaultTolerance};
    if (arc) {
        c.inputs.selected[index(Ctl::Option7)] = false;
        c.inputs.selected[index(Ctl::Option4)] = true;
    }
    return c;
}

// Index of the finest run: its step is Dt / 2^run.
int finestRun(const StepChoice& c) {
    int run = 0;
    while ((1 << run) < c.estimate.runs[2].divisor) ++run;
    return run;
}

void BM_ChooseStep(benchmark::State& state, bool arc) {
    const ChoiceCase c = choiceCase(arc);
    unsigned long long steps = 0;
    for (auto _ : state) {
        const StepChoice choice = chooseStep(c.inputs, c.tolerance);
        if (!choice.reached) {
            state.SkipWithError(("no step found: " + choice.reason).c_str());
            return;
        }
        steps = choice.steps;
        state.counters["levels"] = finestRun(choice) - 1;
        benchmark::DoNotOptimize(choice);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

void BM_ChooseStepFinest(benchmark::State& state, bool arc) {
    const ChoiceCase c = choiceCase(arc);
    timeOneRun(state, c.inputs, finestRun(chooseStep(c.inputs, c.tolerance)));
}

BENCHMARK(BM_Accuracy)->Name("BM_Accuracy/preset")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccuracyQuarter)->Name("BM_AccuracyQuarter/preset")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseStep, preset, false)->Name("BM_ChooseStep/preset")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseStepFinest, preset, false)
    ->Name("BM_ChooseStepFinest/preset")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseStep, arc, true)->Name("BM_ChooseStep/preset-arc")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseStepFinest, arc, true)
    ->Name("BM_ChooseStepFinest/preset-arc")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace motus::bench
