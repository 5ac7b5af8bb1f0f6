// The benchmark report followed by the speed ratios of the runs measured in
// this process, against their goals. The ratios follow the console table on
// standard output; with a machine-readable format they go to standard error,
// so that standard output stays one JSON or CSV document.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace motus::bench {

// The steps per second of each benchmark, by "BM_Name/experiment".
class RateTable {
public:
    void add(const std::vector<benchmark::BenchmarkReporter::Run>& runs);
    void print(std::FILE* out) const;

private:
    struct Rate {
        double itemsPerSecond = 0;
        bool median = false;
    };
    std::map<std::string, Rate> rates_;
};

template <class Base>
class WithRatios : public Base {
public:
    explicit WithRatios(std::FILE* ratiosTo) : to_(ratiosTo) {}
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        Base::ReportRuns(runs);
        table_.add(runs);
    }
    void Finalize() override {
        Base::Finalize();
        table_.print(to_);
    }

private:
    std::FILE* to_;
    RateTable table_;
};

}  // namespace motus::bench
