// Resident memory of this process, and the check that a long run keeps it
// flat.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace motus::bench {

// Resident set size in KiB, from /proc/self/statm; 0 if it cannot be read.
inline long residentKiB() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Samples the resident memory along a run: the reference after the first
// thousand steps, then the highest value seen after it.
class ResidentWatch {
public:
    static constexpr unsigned long long kReferenceStep = 1000;
    // Allowed growth over the reference.
    static constexpr long kAllowedGrowthKiB = 2048;

    // Called with the number of the step just made (1, 2, ...).
    void step(unsigned long long n) {
        if (n == kReferenceStep) reference_ = peak_ = residentKiB();
        else if (n > kReferenceStep && n % 4096 == 0) peak_ = std::max(peak_, residentKiB());
    }
    void finish() { peak_ = std::max(peak_, residentKiB()); }

    // Reports the figures as counters; an error when the memory grew.
    void report(benchmark::State& state) const {
        state.counters["rss_after_1000_steps_KiB"] = static_cast<double>(reference_);
        state.counters["rss_peak_after_KiB"] = static_cast<double>(peak_);
        state.counters["rss_growth_KiB"] = static_cast<double>(peak_ - reference_);
        if (reference_ == 0) {
            state.SkipWithError("resident memory could not be read");
        } else if (peak_ - reference_ > kAllowedGrowthKiB) {
            const std::string what = "resident memory grew by " + std::to_string(peak_ - reference_) +
                                     " KiB after the first 1000 steps";
            state.SkipWithError(what.c_str());
        }
    }

private:
    long reference_ = 0;
    long peak_ = 0;
};

}  // namespace motus::bench
