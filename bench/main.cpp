// motus2-bench: the run loop's speed and memory. The window benchmarks run the
// Qt main window on the offscreen platform unless another one is chosen.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#ifdef MOTUS_BENCH_WINDOW
#include <QApplication>
#endif

int main(int argc, char** argv) {
#ifdef MOTUS_BENCH_WINDOW
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    motus::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
