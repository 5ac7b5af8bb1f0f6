// Reading an experiment file with many keys this program does not know: the
// time per key stays the same from 12 500 to 100 000 keys, so that reading
// is linear in the file's size. One item is one line of the file.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "files/experiment_file.h"

namespace motus::bench {
namespace {

void BM_ReadUnknownKeys(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    std::string bytes = "Motus2 experiment 1\nText1 = 2\n";
    // Keys of one length, "K000000=1": the lookup among the control names
    // costs more for a name as long as theirs, the same for every size.
    for (int i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        bytes += "K" + std::string(6 - n.size(), '0') + n + "=1\n";
    }
    for (auto _ : state) {
        const ExperimentRead r = parseExperiment(bytes, ',');
        if (!r.inputs || r.unknownKeys.size() != static_cast<std::size_t>(keys)) {
            state.SkipWithError("the file did not open with its unknown keys");
            return;
        }
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ReadUnknownKeys)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace motus::bench
