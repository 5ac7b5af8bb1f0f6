// The batch command line. BM_Grid: a grid of 64 preset flights (free
// motion, VX from -1400 to -1300 m/s) run by "grid --run" on every hardware
// thread, in wall time, against the CPU time its runs take one after the
// other: on idle cores the wall time is that CPU time over the threads;
// cpu_share says how much of the processors the grid was given.
// BM_BatchPoint: one point of "run" (the preset at Dt = 0,05, to its end
// condition, with the crossing column) against the same run of as many
// steps without the end condition, which has no crossing to take; the two
// alternate within each iteration, thread CPU time.
// BM_NumberText: a double to text as the run series (the shortest text that
// reads back) and the results (17 significant digits) make it, by
// std::to_chars and by {fmt}, over the numbers of a real run.
#include <stdlib.h>  // mkdtemp
#include <time.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "experiments.h"
#include "model/state_layout.h"
#include "driver/batch.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "studies/processors.h"

namespace motus::bench {
namespace {

void BM_Grid(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "motus2-grid-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string experiment = folder + "/preset.motus2";
    if (!writeFileReplacing(experiment, experimentText(presetInputs())).empty()) {
        state.SkipWithError("cannot write the experiment");
        return;
    }
    batch::GridOptions g;
    if (const std::string e = batch::parseGridOptions({experiment, "Text7=-1400:-1300:64", "--out-dir", folder}, g);
        !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    const std::vector<batch::Point> points = batch::gridPoints(g);
    // The runs' CPU time, one after the other on this thread.
    double runsCpu = 0;
    for (const batch::Point& p : points) {
        std::string out, err;
        const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (batch::runCommand(p.args, out, err, std::nullopt) != batch::kExitDone) {
            state.SkipWithError(err.c_str());
            return;
        }
        runsCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    }
    const unsigned threads = usableProcessors();
    double wall = 0, gridCpu = 0;
    for (auto _ : state) {
        std::ostringstream progress;
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const int status = batch::runGrid(points, 0, std::nullopt, progress);
        gridCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != batch::kExitDone) {
            state.SkipWithError(progress.str().c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const double perGrid = wall / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
    state.counters["threads"] = threads;
    state.counters["runs_cpu_ms"] = runsCpu * 1e3;
    // The goal: at most 1,3.
    state.counters["wall_over_cpu_per_thread"] = perGrid / (runsCpu / threads);
    // The share of the threads' wall time they were given a processor: well
    // below 1 on a machine busy with other work, whatever the pool does.
    state.counters["cpu_share"] = gridCpu / (wall * threads);
}
BENCHMARK(BM_Grid)->Name("BM_Grid/preset-kind5-64")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BatchPoint(benchmark::State& state) {
    FormInputs point = presetInputs();
    if (const std::string e = batch::applyOverride(point, "Text54=0.05"); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    const batch::RunOptions toEnd;
    const batch::ResultRow row = batch::runExperiment(point, toEnd, std::nullopt);
    if (!row.ok) {
        state.SkipWithError(row.message.c_str());
        return;
    }
    // The same steps, ended by the step count instead.
    FormInputs plain = point;
    batch::applyOverride(plain, "Check16=0");
    batch::RunOptions bySteps;
    for (std::size_t i = 0; i < row.names.size(); ++i)
        if (row.names[i] == "steps") bySteps.maxSteps = std::stoull(row.cells[i].text);
    double pointCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        benchmark::DoNotOptimize(batch::runExperiment(point, toEnd, std::nullopt));
        pointCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
        before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        benchmark::DoNotOptimize(batch::runExperiment(plain, bySteps, std::nullopt));
        plainCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(bySteps.maxSteps);
    state.counters["point_ms"] = pointCpu / n * 1e3;
    state.counters["plain_ms"] = plainCpu / n * 1e3;
    // The goal: at most 1,1.
    state.counters["point_over_plain"] = pointCpu / plainCpu;
}
BENCHMARK(BM_BatchPoint)->Name("BM_BatchPoint/preset-dt0.05")->Unit(benchmark::kMillisecond);

// The numbers a run series writes: time, state, forces and energies of the
// preset flight, at every step.
const std::vector<double>& runNumbers() {
    static const std::vector<double> numbers = [] {
        BenchWindow window;
        Program program(window, window.picture1, window.picture2);
        program.load();
        prepare(program, window, Setup::Preset);
        std::vector<double> v;
        runSteps(program, window, 20000, [&](unsigned long long) {
            const State& st = program.experiment.st;
            const int k = st.TrajKind;
            using namespace slot;
            for (double value : {st.T, st.S[x(k)], st.S[y(k)], st.S[z], st.S[vx(k)], st.S[vy(k)], st.S[vz], st.E[k],
                             st.E0[k], st.ResTmU[k], st.ResT[k], st.ResTpU[k]})
                v.push_back(value);
        });
        return v;
    }();
    return numbers;
}

enum class Writer { ToChars, Fmt };
enum class Digits { Shortest, Seventeen };

void BM_NumberText(benchmark::State& state, Writer writer, Digits digits) {
    const std::vector<double>& numbers = runNumbers();
    char buf[64];
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (double v : numbers) {
            char* end = buf;
            if (writer == Writer::ToChars)
                end = digits == Digits::Shortest
                          ? std::to_chars(buf, buf + sizeof buf, v).ptr
                          : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr;
            else
                end = digits == Digits::Shortest ? fmt::format_to(buf, FMT_COMPILE("{}"), v)
                                                 : fmt::format_to(buf, FMT_COMPILE("{:.17g}"), v);
            bytes += static_cast<std::size_t>(end - buf);
            benchmark::DoNotOptimize(buf);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
    if (writer == Writer::Fmt && digits == Digits::Shortest) {
        // {fmt}'s shortest text keeps the fixed form up to 1E+16 and down to
        // 1E-4 where std::to_chars takes whichever form is shorter.
        std::size_t unlike = 0;
        for (double v : numbers) {
            char a[64], b[64];
            const std::string_view t(a, static_cast<std::size_t>(std::to_chars(a, a + sizeof a, v).ptr - a));
            const std::string_view f(b, static_cast<std::size_t>(fmt::format_to(b, FMT_COMPILE("{}"), v) - b));
            unlike += t != f;
        }
        state.counters["texts_unlike_to_chars"] = static_cast<double>(unlike) / static_cast<double>(numbers.size());
    }
    state.counters["bytes_per_number"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * numbers.size());
}
BENCHMARK_CAPTURE(BM_NumberText, to_chars-shortest, Writer::ToChars, Digits::Shortest);
BENCHMARK_CAPTURE(BM_NumberText, fmt-shortest, Writer::Fmt, Digits::Shortest);
BENCHMARK_CAPTURE(BM_NumberText, to_chars-17, Writer::ToChars, Digits::Seventeen);
BENCHMARK_CAPTURE(BM_NumberText, fmt-17, Writer::Fmt, Digits::Seventeen);

}  // namespace
}  // namespace motus::bench
