// The principles of the preset at the same time, 13 arcs from -300 km to
// 400 km: the whole family on its pool of threads. Its wall time against the
// CPU time of its runs shared over the hardware threads shows whether the
// pool keeps every core busy (share_ratio, 1 at best). The pool gets one
// thread per core the process may run on: under taskset -c 0 it gives the
// time on one core, under taskset -c 6-14 the share of nine idle cores.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include <benchmark/benchmark.h>

#include "experiments.h"
#include "studies/principles.h"
#include "studies/processors.h"

namespace motus::bench {
namespace {

void principles(benchmark::State& state, Principle p) {
    const FormInputs inputs = presetInputs();
    PrinciplesSetup setup;
    setup.principle = p;
    const unsigned threads = usableProcessors();
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const double c0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto w0 = std::chrono::steady_clock::now();
        const PrinciplesResult r = comparePrinciples(inputs, setup, {}, {}, threads);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        cpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
        if (!r.rows.back().done()) {
            state.SkipWithError("the free path failed");
            return;
        }
        benchmark::DoNotOptimize(r);
    }
    state.counters["threads"] = threads;
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["share_ratio"] = wall / (cpu / threads);
}

void registerPrinciples() {
    benchmark::RegisterBenchmark("BM_Principles/time-13", principles, Principle::SameTime)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Principles/energy-13", principles, Principle::SameEnergy)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Iterations(1);
}

const int kRegistered = (registerPrinciples(), 0);

}  // namespace
}  // namespace motus::bench
