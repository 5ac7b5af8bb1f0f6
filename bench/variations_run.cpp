// The variations of the preset's free path: 5 modes x 21 values, both
// principles and both foci, from the form to the table; the goal is 2 s.
#include <benchmark/benchmark.h>

#include "experiments.h"
#include "studies/variations.h"

namespace motus::bench {
namespace {

void variations(benchmark::State& state) {
    const FormInputs inputs = presetInputs();
    for (auto _ : state) {
        const VariationsResult r = computeVariations(inputs, {});
        if (!r.ok) {
            state.SkipWithError("the preset's variations failed");
            return;
        }
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(variations)->Name("BM_Variations/preset-5x21")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace motus::bench
