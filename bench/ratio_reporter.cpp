/*
 * Reduces the reported runs to one rate per benchmark name, then compares pairs of rates taken on
 * the same experiment. WithRatios calls add for each batch of results and print at the end, so the
 * two sides of a pair may arrive in different batches and in either order. The map of rates is all
 * that passes between them.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <set>

namespace motus::bench {

void RateTable::add(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
    using Run = benchmark::BenchmarkReporter::Run;
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const auto it = run.counters.find("items_per_second");
        if (it == run.counters.end()) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // function_name omits suffixes such as /real_time, so benchmarks timed differently still
        // pair up by experiment.
        Rate& r = rates_[run.run_name.function_name];
        // With repetitions the median stands for the benchmark.
        if (r.median && !median) continue;
        // Without a median the last run reported wins.
        r = {it->second.value, median};
    }
}

void RateTable::print(std::FILE* out) const {
    struct Goal {
        const char* faster;
        const char* slower;
        double atLeast;
    };
    static constexpr Goal kGoals[] = {
        {"BM_OdeintStep", "BM_ModelRun", 0.75},
        {"BM_ModelRun", "BM_WindowRun", 0.7},
        // Recording every step costs at most as much as the step itself.
        {"BM_ModelRun", "BM_ModelRunRecording", 0.5},
        // The estimate's wall time at most 1.3 times that of its Dt/4 run alone.
        {"BM_AccuracyQuarter", "BM_Accuracy", 1 / 1.3},
        // The step choice at most twice its finest run alone.
        {"BM_ChooseStepFinest", "BM_ChooseStep", 0.5},
    };
    std::set<std::string> experiments;
    for (const auto& [name, rate] : rates_)
        if (const auto slash = name.find('/'); slash != std::string::npos) experiments.insert(name.substr(slash + 1));

    bool header = false;
    for (const std::string& e : experiments) {
        for (const Goal& g : kGoals) {
            const auto ref = rates_.find(std::string(g.faster) + "/" + e);
            const auto run = rates_.find(std::string(g.slower) + "/" + e);
            // A pair with one side not measured prints nothing, and the last test prevents a
            // division by zero.
            if (ref == rates_.end() || run == rates_.end() || ref->second.itemsPerSecond <= 0) continue;
            if (!header) {
                std::fprintf(out, "\nSpeed ratios (steps per second, measured side by side in this process):\n");
                header = true;
            }
            const double ratio = run->second.itemsPerSecond / ref->second.itemsPerSecond;
            // The + 3 drops "BM_". The goal is compared unrounded: 1 / 1.3 is 0.7692, so 0.7693 is
            // met although 0.77 is shown.
            std::fprintf(out, "  %-8s %s / %s = %.3f  (goal >= %.2f: %s)\n", e.c_str(), g.slower + 3, g.faster + 3, ratio,
                        g.atLeast, ratio >= g.atLeast ? "met" : "MISSED");
        }
    }
    std::fflush(out);
}

}  // namespace motus::bench
