#include "experiments.h"

#include "headless/headless_window.h"
#include "headless/recording_surface.h"

namespace motus::bench {

unsigned long long stepsPerRun(Setup s) {
    // Default: 500 s of model time at Dt = 0,001 s, the body far out.
    // Preset: 200000 s at Dt = 0,5 s, the hour of flight and what follows.
    // Long runs, as a person makes them, so that the start of a run, the
    // first frames of the window and its last repaint are a small share.
    return s == Setup::Preset ? 400000 : 500000;
}

void prepare(Program& program, Window& window, Setup s) {
    // The experiments as a person starts them: the window's defaults, or the
    // preset on top of them, with the trace the window ticks by default.
    if (s == Setup::Preset) {
        program.press(Ctl::Command8);
    } else if (s == Setup::Long) {
        window.setText(Ctl::Text29, "1000000");
        window.setText(Ctl::Text3, "1E+12");
        window.setText(Ctl::Text51, "1000");
    }
    window.select(Ctl::Option7);
    window.setText(Ctl::Text28, "1");
    // Run on past the end condition, as a run with the box clear does.
    window.setChecked(Ctl::Check16, false);
}

std::string runSteps(Program& program, BenchWindow& window, unsigned long long steps,
                     const std::function<void(unsigned long long)>& perStep) {
    const unsigned long long before = window.eventCount();
    const unsigned long messagesBefore = window.messageCount();
    // Without a per-step hook the processing only counts, so that the harness
    // adds no call of its own to each step.
    if (perStep)
        window.onEvents = [&](unsigned long long n) {
            perStep(n - before);
            return n - before < steps;
        };
    else
        window.onEvents = [&](unsigned long long n) { return n - before < steps; };
    program.press(Ctl::Command1);
    window.onEvents = nullptr;
    const unsigned long long made = window.eventCount() - before;
    if (window.messageCount() != messagesBefore) return "message: " + window.lastMessage();
    if (made != steps) return "the run ended after " + std::to_string(made) + " steps";
    return {};
}

FormInputs presetInputs() {
    HeadlessWindow window;
    RecordingSurface picture1(RecordingSurface::Keep::CountOnly), picture2(RecordingSurface::Keep::CountOnly);
    Program program(window, picture1, picture2);
    program.load();
    program.Command8Click();
    return captureInputs(window);
}

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace motus::bench
