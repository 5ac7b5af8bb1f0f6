// The accuracy estimate of the preset flight: the whole estimate (three runs
// in three threads) against its longest run, the one at Dt/4, made alone on
// one thread through the same code. With a core for each run the estimate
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

void BM_AccuracyQuarter(benchmark::State& state) {
    const FormInputs inputs = presetInputs();
    unsigned long long steps = 0;
    for (auto _ : state) {
        const AccuracyRun r = accuracyRun(inputs, 2);
        if (!r.ok) {
            state.SkipWithError(("the Dt/4 run failed: " + r.message).c_str());
            return;
        }
        steps = r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

BENCHMARK(BM_Accuracy)->Name("BM_Accuracy/preset")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccuracyQuarter)->Name("BM_AccuracyQuarter/preset")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace motus::bench
