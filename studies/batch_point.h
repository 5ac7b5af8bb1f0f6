// One point of a batch: the experiment run once from the form's inputs on a
// headless window, to its end condition or a cap of steps. The plots are
// drawn into surfaces that only count, as the window would draw them (a plot
// that fails shows its message as it does there); nothing is recorded and no
// warning is gathered. The crossing is taken inside the step that met the
// end condition, from the run itself.
#pragma once

#include <optional>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/experiment.h"
#include "model/form_inputs.h"
#include "plots/plots.h"
#include "studies/accuracy.h"

namespace motus {

class PointRun {
public:
    // Runs at once: the constants loaded, the inputs applied, "Начать"
    // pressed; the run ends at its end condition, a failure, or when its
    // events have been processed cap times.
    PointRun(const FormInputs& in, unsigned long long cap);
    PointRun(const PointRun&) = delete;
    PointRun& operator=(const PointRun&) = delete;

    // The fields as the run left them, and the messages it showed.
    HeadlessWindow& window() { return win_; }
    const State& state() const { return experiment_.st; }
    // The run was ended by the cap, not by itself.
    bool capped() const { return capped_; }
    // The crossing of the end condition; empty when the run met none.
    const std::optional<double>& crossing() const { return watch_.crossing(); }

private:
    HeadlessWindow win_;
    RecordingSurface picture1_{RecordingSurface::Keep::CountOnly}, picture2_{RecordingSurface::Keep::CountOnly};
    Experiment experiment_;
    Plots plots_;
    CrossingWatch watch_;
    bool capped_ = false;
};

}  // namespace motus
