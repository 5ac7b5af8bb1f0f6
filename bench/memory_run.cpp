// A headless run of ten million steps keeps its resident memory flat: no
// per-step allocation that is kept, no log that grows.
#include <benchmark/benchmark.h>

#include "experiments.h"
#include "resident_memory.h"

namespace motus::bench {
namespace {

void BM_MemoryModelRun(benchmark::State& state, Setup setup) {
    const auto steps = static_cast<unsigned long long>(state.range(0));
    BenchWindow window;
    Program program(window, window.picture1, window.picture2);
    program.load();
    prepare(program, window, setup);
    ResidentWatch watch;
    for (auto _ : state) {
        const std::string fault =
            runSteps(program, window, steps, [&watch](unsigned long long n) { watch.step(n); });
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    watch.finish();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
    watch.report(state);
}

BENCHMARK_CAPTURE(BM_MemoryModelRun, long, Setup::Long)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace motus::bench
