// The headless run loop against the cost of the stepping alone.
//
// BM_OdeintStep: Boost.Odeint's classical Runge-Kutta stepping the program's
// own right-hand side over the twenty components, nothing else: what the
// arithmetic of a step costs. BM_ModelRun: the program's run loop, with the
// bookkeeping, the end test, plotting on every step onto checking surfaces,
// the 43 read-outs and the event processing. BM_ModelRunRecording: the same
// run with the run series recorded on every step into a real file in a
// temporary folder. One item is one step.
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/numeric/odeint/stepper/runge_kutta4.hpp>

#include "experiments.h"

namespace motus::bench {
namespace {

using Components = std::array<double, 20>;

void BM_OdeintStep(benchmark::State& state, Setup setup) {
    BenchWindow window;
    Program program(window, window.picture1, window.picture2);
    program.load();
    prepare(program, window, setup);
    // One step through the real run start leaves a realistic state: inputs
    // read, guide, forces and energies set up.
    if (const std::string fault = runSteps(program, window, 1); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Experiment& ex = program.experiment;
    const State start = ex.st;
    const unsigned long long steps = stepsPerRun(setup);

    // S(1..20) in, dS(1..20) out.
    auto rhs = [&ex](const Components& x, Components& dxdt, double) {
        std::copy(x.begin(), x.end(), ex.st.S.begin() + 1);
        ex.Diffur1();
        std::copy(ex.st.dS.begin() + 1, ex.st.dS.begin() + 21, dxdt.begin());
    };
    boost::numeric::odeint::runge_kutta4<Components> stepper;
    Components x{};
    for (auto _ : state) {
        ex.st = start;
        std::copy(start.S.begin() + 1, start.S.begin() + 21, x.begin());
        double t = start.T;
        for (unsigned long long i = 0; i < steps; ++i) {
            stepper.do_step(rhs, x, t, start.Dt);
            t += start.Dt;
        }
        benchmark::DoNotOptimize(x);
    }
    if (window.messageCount() != 0) {
        state.SkipWithError(("message: " + window.lastMessage()).c_str());
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

void BM_ModelRun(benchmark::State& state, Setup setup) {
    BenchWindow window;
    Program program(window, window.picture1, window.picture2);
    program.load();
    prepare(program, window, setup);
    const unsigned long long steps = stepsPerRun(setup);
    for (auto _ : state) {
        if (const std::string fault = runSteps(program, window, steps); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
    state.counters["surface_ops_per_step"] = benchmark::Counter(
        static_cast<double>(window.picture1.operations() + window.picture2.operations()) /
        static_cast<double>(state.iterations() * steps));
}

// A fresh folder under the system's temporary one, removed with what it holds.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "motus2-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_ModelRunRecording(benchmark::State& state, Setup setup) {
    BenchWindow window;
    Program program(window, window.picture1, window.picture2);
    program.load();
    prepare(program, window, setup);  // NC0 = 1: every step plotted, so every step recorded
    const TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = folder.path() + "/series.csv";
    const unsigned long long steps = stepsPerRun(setup);
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        // Recording on, one run, recording off (the last rows written out),
        // as a person records a run; each round starts an empty file.
        if (!program.startRecording(file, CsvStyle::SemicolonComma)) {
            state.SkipWithError(("message: " + window.lastMessage()).c_str());
            return;
        }
        const std::string fault = runSteps(program, window, steps);
        program.stopRecording();
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        state.PauseTiming();
        std::error_code ec;
        bytes = std::filesystem::file_size(file, ec);
        std::filesystem::remove(file, ec);
        state.ResumeTiming();
    }
    if (window.messageCount() != 0) {
        state.SkipWithError(("message: " + window.lastMessage()).c_str());
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
    state.counters["bytes_per_step"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(steps));
}

BENCHMARK_CAPTURE(BM_OdeintStep, default, Setup::Default)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelRun, default, Setup::Default)->Unit(benchmark::kMillisecond);
// In wall time, with the CPU time of all the process's threads beside it, so
// that work the recording hands to a thread of its own is counted.
BENCHMARK_CAPTURE(BM_ModelRunRecording, default, Setup::Default)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_OdeintStep, preset, Setup::Preset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelRun, preset, Setup::Preset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelRunRecording, preset, Setup::Preset)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace motus::bench
