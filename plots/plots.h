// The two plots: frames and scales, the clear command, markers and the guide
// preview, and the live plotting the run loop calls every NC0 steps.
#pragma once

#include "model/experiment.h"
#include "surface.h"

namespace motus {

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

    void drawMarkers() override;  // DrawMarkers
    void plotTrajectory() override;   // PlotTrajectory
    void plotOscillogram() override;  // PlotOscillogram

private:
    // The scale message of the live plotting; the run goes on after it.
    void scaleFailure();

    Experiment& ex_;
    State& st_;
    Window& win_;
    DrawingSurface& p1_;
    DrawingSurface& p2_;
};

}  // namespace motus
