// The run in the real Qt main window on the offscreen platform: started by a
// click on "Начать" and stopped by a click on "Остановить" during the last
// step, with the read-outs and plots reaching the screen as the window shows
// them. Also its resident memory over a long run.
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <benchmark/benchmark.h>

#include "experiments.h"
#include "resident_memory.h"
#include "qt/desktop.h"

namespace motus::bench {
namespace {

// Forwards to the program's plots and counts the steps by their plotting
// calls (every step plots, NC0 = 1); at the last one it clicks "Остановить",
// so the loop ends after that step.
class StepCounter : public PlotHooks {
public:
    StepCounter(PlotHooks& plots, QPushButton* stop) : plots_(plots), stop_(stop) {}

    void start(unsigned long long steps, ResidentWatch* watch = nullptr) {
        steps_ = steps;
        made_ = 0;
        watch_ = watch;
    }
    unsigned long long made() const { return made_; }

    void drawMarkers() override { plots_.drawMarkers(); }
    void plotTrajectory() override { plots_.plotTrajectory(); }
    void plotOscillogram() override {
        plots_.plotOscillogram();
        ++made_;
        if (watch_) watch_->step(made_);
        if (made_ == steps_) QTest::mouseClick(stop_, Qt::LeftButton);
    }

private:
    PlotHooks& plots_;
    QPushButton* stop_;
    unsigned long long steps_ = 0, made_ = 0;
    ResidentWatch* watch_ = nullptr;
};

// The desktop program as a person starts it, prepared for the experiment.
struct WindowBench {
    // A person's own settings stay out of it: no saved pace slows the run.
    explicit WindowBench(Setup setup) : desktop((QStandardPaths::setTestModeEnabled(true), ',')) {
        qt::setUpApplication();
        desktop.show();
        if (!QTest::qWaitForWindowExposed(&desktop.window.form1())) std::fprintf(stderr, "the main window was not exposed\n");
        prepare(desktop.program, desktop.window, setup);
        desktop.program.experiment.setPlotHooks(&counter);
        // A message box would wait for a person: close it and fail the run.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++messages;
                box->close();
            }
        });
        closer.start(50);
    }
    ~WindowBench() { desktop.program.experiment.setPlotHooks(&desktop.program.plots); }

    // One run of `steps` steps; an empty text when it made exactly those.
    std::string run(unsigned long long steps, ResidentWatch* watch = nullptr) {
        counter.start(steps, watch);
        QTest::mouseClick(desktop.window.form1().button(Ctl::Command1), Qt::LeftButton);
        if (messages != 0) return "a message box was shown";
        if (counter.made() != steps) return "the run ended after " + std::to_string(counter.made()) + " steps";
        return {};
    }

    qt::Desktop desktop;
    StepCounter counter{desktop.program.plots, desktop.window.form1().button(Ctl::Command2)};
    QTimer closer;
    int messages = 0;
};

void BM_WindowRun(benchmark::State& state, Setup setup) {
    WindowBench bench(setup);
    const unsigned long long steps = stepsPerRun(setup);
    for (auto _ : state) {
        if (const std::string fault = bench.run(steps); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

void BM_MemoryWindowRun(benchmark::State& state, Setup setup) {
    const auto steps = static_cast<unsigned long long>(state.range(0));
    WindowBench bench(setup);
    ResidentWatch watch;
    for (auto _ : state) {
        if (const std::string fault = bench.run(steps, &watch); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    watch.finish();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
    watch.report(state);
}

BENCHMARK_CAPTURE(BM_WindowRun, default, Setup::Default)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowRun, preset, Setup::Preset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MemoryWindowRun, long, Setup::Long)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace motus::bench
