// The start, end and source markers, and the guide preview.
#include <algorithm>

#include "plots.h"

namespace motus {

namespace {

// Point markers keep this radius in plot units whatever the scale.
constexpr float kMarkerRadius = 0.2f;

}  // namespace

void Plots::drawMarkers() {
    const State& st = st_;
    p1_.circle(toSurface(st.Xn * st.Mx), toSurface(st.Yn * st.Mx), kMarkerRadius, kNearBlack);
    p1_.circle(toSurface(st.Xk * st.Mx), toSurface(st.Yk * st.Mx), kMarkerRadius, kNearBlack);

    const float sourceY = toSurface(-st.R2 * st.Mx);
    if (win_.selected(Ctl::Option5)) {
        // Flat field: the source is the plane y = -R2, drawn across the plot.
        p1_.line(-10, sourceY, 10, sourceY, kNearBlack);
        p1_.circle(0, sourceY, kMarkerRadius, kNearBlack);
        return;
    }
    p1_.circle(0, sourceY, toSurface(st.R0 * st.Mx), kNearBlack);
    p1_.circle(0, sourceY, kMarkerRadius, kNearBlack);
    if (win_.checked(Ctl::Check17) != 0) {
        // Source 3 where it starts, on the abscissa.
        const float x3 = toSurface(st.X3Factor * st.R2 * st.Mx);
        p1_.circle(x3, 0, toSurface(st.R03 * st.Mx), kNearBlack);
        p1_.circle(x3, 0, kMarkerRadius, kNearBlack);
    }
}

void Plots::Command7Click() {
    try {
        ex_.ComputeGuideGeometry();
        drawMarkers();
        const State& st = st_;
        if (win_.selected(Ctl::Option1)) {
            p1_.line(toSurface(st.Xn * st.Mx), toSurface(st.Yn * st.Mx), toSurface(st.Xk * st.Mx),
                     toSurface(st.Yk * st.Mx), kNearBlack);
        }
        if (win_.selected(Ctl::Option4)) {
            // The end angles may come in either order, one of them below zero;
            // the guide is the counter-clockwise arc from the smaller to the larger.
            const float cx = toSurface(st.X4 * st.Mx);
            const float cy = toSurface(st.Y4 * st.Mx);
            const float r = toSurface(st.R4 * st.Mx);
            p1_.arc(cx, cy, r, kNearBlack, toSurface(std::min(st.Arc4From, st.Arc4To)),
                    toSurface(std::max(st.Arc4From, st.Arc4To)));
        }
    } catch (const CalcFault&) {
        win_.message("Увеличьте масштаб изображения");
    } catch (const SurfaceFault&) {
        win_.message("Увеличьте масштаб изображения");
    }
}

}  // namespace motus
