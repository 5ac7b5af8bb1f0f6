#include "experiments.h"

namespace motus::bench {

unsigned long long stepsPerRun(Setup s) {
    // Default: 10 s of model time at Dt = 0,001 s. Preset: the hour of flight
    // at Dt = 0,5 s.
    return s == Setup::Default ? 10000 : 7000;
}

void prepare(Program& program, Window& window, Setup s) {
    if (s == Setup::Preset) {
        program.press(Ctl::Command8);
        // The integrals of the hour of flight reach 2E+11: on the
        // oscillogram's scale of 10 units per plot unit every trace would
        // leave the surface.
        window.setText(Ctl::Text3, "5E+10");
    } else if (s == Setup::Long) {
        window.setText(Ctl::Text29, "1000000");
        window.setText(Ctl::Text3, "1E+12");
        window.setText(Ctl::Text51, "1000");
    }
    window.select(Ctl::Option7);
    window.setText(Ctl::Text28, "1");
    window.setChecked(Ctl::Check16, 0);
    for (Ctl trace : {Ctl::Check18, Ctl::Check19, Ctl::Check20, Ctl::Check2, Ctl::Check3, Ctl::Check8,
                      Ctl::Check9, Ctl::Check10, Ctl::Check11})
        window.setChecked(trace, 1);
}

std::string runSteps(Program& program, BenchWindow& window, unsigned long long steps,
                     const std::function<void(unsigned long long)>& perStep) {
    const unsigned long long before = window.eventCount();
    const unsigned long messagesBefore = window.messageCount();
    window.onEvents = [&](unsigned long long n) {
        if (perStep) perStep(n - before);
        return n - before < steps;
    };
    program.press(Ctl::Command1);
    window.onEvents = nullptr;
    const unsigned long long made = window.eventCount() - before;
    if (window.messageCount() != messagesBefore) return "message: " + window.lastMessage();
    if (made != steps) return "the run ended after " + std::to_string(made) + " steps";
    return {};
}

}  // namespace motus::bench
