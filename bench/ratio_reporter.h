// The console report followed by the speed ratios of the runs measured in
// this process, against their goals.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace motus::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Rate {
        double itemsPerSecond = 0;
        bool median = false;
    };
    // By "BM_Name/experiment".
    std::map<std::string, Rate> rates_;
};

}  // namespace motus::bench
