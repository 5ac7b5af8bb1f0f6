// The start, end and source markers, and the guide preview.
#include <algorithm>

#include "model/field_kind.h"
#include "model/messages.h"
#include "plots.h"

namespace motus {

namespace {

// Point markers keep this radius in plot units whatever the scale.
constexpr float kMarkerRadius = 0.2f;

}  // namespace

void Plots::drawMarkers() {
    // A run starts: what the oscillogram has seen is the last run's.
    range_ = {};
    markers();
}

void Plots::markers() {
    const State& st = st_;
    p1_.circle(plotUnits(st.Xn * st.Mx), plotUnits(st.Yn * st.Mx), kMarkerRadius, kNearBlack);
    p1_.circle(plotUnits(st.Xk * st.Mx), plotUnits(st.Yk * st.Mx), kMarkerRadius, kNearBlack);

    const float sourceY = plotUnits(-st.R2 * st.Mx);
    if (flatField(win_)) {
        // Flat field: the source is the plane y = -R2, drawn across the plot.
        p1_.line(-10, sourceY, 10, sourceY, kNearBlack);
        p1_.circle(0, sourceY, kMarkerRadius, kNearBlack);
        return;
    }
    p1_.circle(0, sourceY, plotUnits(st.R0 * st.Mx), kNearBlack);
    p1_.circle(0, sourceY, kMarkerRadius, kNearBlack);
    if (win_.checked(Ctl::Check17)) {
        // Source 3 where it starts, on the abscissa.
        const float x3 = plotUnits(st.X3Factor * st.R2 * st.Mx);
        p1_.circle(x3, 0, plotUnits(st.R03 * st.Mx), kNearBlack);
        p1_.circle(x3, 0, kMarkerRadius, kNearBlack);
    }
}

void Plots::Command7Click() {
    try {
        ex_.ComputeGuideGeometry();
        markers();
        const State& st = st_;
        if (win_.selected(Ctl::Option1)) {
            p1_.line(plotUnits(st.Xn * st.Mx), plotUnits(st.Yn * st.Mx), plotUnits(st.Xk * st.Mx),
                     plotUnits(st.Yk * st.Mx), kNearBlack);
        }
        if (win_.selected(Ctl::Option4)) {
            // The end angles may come in either order, one of them below zero;
            // the guide is the counter-clockwise arc from the smaller to the larger.
            const float cx = plotUnits(st.X4 * st.Mx);
            const float cy = plotUnits(st.Y4 * st.Mx);
            const float r = plotUnits(st.R4 * st.Mx);
            p1_.arc(cx, cy, r, kNearBlack, plotUnits(std::min(st.Arc4From, st.Arc4To)),
                    plotUnits(std::max(st.Arc4From, st.Arc4To)));
        }
    } catch (const Fault&) {
        win_.message(msg::kIncreaseScale);
    }
}

}  // namespace motus
