// The experiments of the benchmarks: the window's defaults and the preset
// projectile flight, both as free motion with every plot trace and read-out
// live and without the stop at the end condition.
#pragma once

#include <time.h>

#include <string>

#include "bench_window.h"
#include "studies/accuracy.h"
#include "program/program.h"

namespace motus::bench {

// Long: the default experiment with scales coarse enough that ten million
// steps (10^4 s, the body far out at about 1 km/s) stay on both plots.
enum class Setup { Default, Preset, Long };

// Steps of one benchmark run: long enough that the run start is a small
// share, short enough that the body stays where every value is finite.
unsigned long long stepsPerRun(Setup s);

// Prepares the window's inputs and selections for the experiment.
void prepare(Program& program, Window& window, Setup s);

// Presses the start button and lets the run make `steps` steps: the event
// processing after the last of them reports the window closed once. Returns
// an empty text when the run made exactly that many steps without a message,
// otherwise what went wrong.
std::string runSteps(Program& program, BenchWindow& window, unsigned long long steps,
                     const std::function<void(unsigned long long)>& perStep = {});

// The form after "задача Фейнмана", as a person presses it.
FormInputs presetInputs();

// The CPU time of a clock (CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID) in seconds.
double cpuSeconds(clockid_t clock);

}  // namespace motus::bench
