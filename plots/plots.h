// The two plots: frames and scales, the clear command, markers and the guide
// preview, and the live plotting the run loop calls every NC0 steps.
#pragma once

#include "model/experiment.h"
#include "surface.h"

#include <optional>
#include <string_view>
#include <vector>

namespace motus {

// A quantity the oscillogram draws now, with its colour. Quantities of one
// colour cannot be told apart on the plot: `shared` counts the ticked ones
// before it in that colour (0 for the first), so that a legend can mark them.
struct Trace {
    std::string_view name;  // the window's caption: "X", "T -- U"
    std::string_view unit;
    Color color;
    int shared = 0;
};
// The traces of the ticked quantities, in the order they are drawn.
std::vector<Trace> oscillogramTraces(const Window& w);
// The colour the trajectory plot draws a trajectory kind (1, 4 or 5) in.
Color trajectoryColor(int kind);

// What the oscillogram was asked to draw since the last run start: the
// largest magnitude of the ticked quantities and the time of the last call
// that drew any, so that a scale can be chosen that shows them.
struct OscillogramRange {
    double largest = 0;
    double lastTime = 0;
};

class Plots : public PlotHooks {
public:
    Plots(Experiment& ex, DrawingSurface& picture1, DrawingSurface& picture2)
        : ex_(ex), st_(ex.st), win_(ex.win), p1_(picture1), p2_(picture2) {}

    // Window load's share: clear both plots and draw their frames.
    void load() { Command5Click(); }

    void DrawTrajectoryFrame();
    void DrawOscillogramFrame();
    void Command5Click();  // "Очистить рисунки"
    void Command7Click();  // "Показать  траекторию"

    void drawMarkers() override;  // DrawMarkers, at a run start
    void plotTrajectory() override;   // PlotTrajectory
    void plotOscillogram() override;  // PlotOscillogram

    // Of the ticked quantities since the last run start; empty until a
    // plotting call after the start has drawn one at a time after 0.
    std::optional<OscillogramRange> oscillogramRange() const;

private:
    // The markers themselves, for a run start and the preview.
    void markers();
    // The scale message of the live plotting, the run's; the run goes on after it.
    void scaleFailure(bool oscillogram);

    OscillogramRange range_;

    Experiment& ex_;
    State& st_;
    Window& win_;
    DrawingSurface& p1_;
    DrawingSurface& p2_;
};

}  // namespace motus
