// motus2-bench: the run loop's speed and memory. The window benchmarks run the
// Qt main window on the offscreen platform unless another one is chosen.
#include <cstdlib>
#include <memory>
#include <string_view>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#ifdef MOTUS_BENCH_WINDOW
#include <QApplication>
#endif

namespace {

// The display format asked for on the command line, as the library reads it
// (the last one given counts); the console table when none is.
std::string_view displayFormat(int argc, char** argv) {
    constexpr std::string_view flag = "--benchmark_format=";
    std::string_view format = "console";
    for (int i = 1; i < argc; ++i)
        if (const std::string_view arg = argv[i]; arg.substr(0, flag.size()) == flag) format = arg.substr(flag.size());
    return format;
}

std::unique_ptr<benchmark::BenchmarkReporter> makeReporter(std::string_view format) {
    using namespace motus::bench;
    if (format == "json") return std::make_unique<WithRatios<benchmark::JSONReporter>>(stderr);
    if (format == "console") return std::make_unique<WithRatios<benchmark::ConsoleReporter>>(stdout);
    return nullptr;  // another format: the library's own report, without the ratios
}

}  // namespace

int main(int argc, char** argv) {
#ifdef MOTUS_BENCH_WINDOW
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
#endif
    const std::string_view format = displayFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::unique_ptr<benchmark::BenchmarkReporter> reporter = makeReporter(format);
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter.get());
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
