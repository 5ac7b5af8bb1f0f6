// Live plotting, called by the run loop every NC0 steps: the trajectory point
// of the running kind with the moving second source, and one oscillogram point
// per chosen quantity with the end marker.
#include "plots.h"

#include "model/wide_registers.h"

namespace motus {

namespace {

constexpr Color kStraightColor{0, 230, 230};
constexpr Color kArcColor{255, 0, 0};
constexpr Color kFreeColor{0, 0, 250};

// Oscillogram traces: x, y and z parts of a vector quantity.
constexpr Color kTraceX{250, 0, 0};
constexpr Color kTraceY{0, 250, 0};
constexpr Color kTraceZ{0, 0, 250};
constexpr Color kTraceR2{200, 0, 230};
constexpr Color kTraceMV{200, 230, 0};

constexpr Color kEndMarkerColor{0, 230, 230};
constexpr float kSourceMarkRadius = 0.2f;

// A plot coordinate handed straight to a surface operation. A value beyond
// single precision becomes an infinity here, and the surface refuses it with
// the very operation that carries it, drawing nothing of it: the same fault
// at the same place as a test of its own would give, one test fewer.
float onSurface(double v) { return static_cast<float>(v); }

}  // namespace

void Plots::scaleFailure() {
    st_.Msg = "                Несовместимость параметров, что при";
    st_.Msg += "\r\n";
    st_.Msg += "заданных масштабах не позволяет вывести их на зкран";
    win_.message(st_.Msg);
}

MOTUS_WIDE_REGISTERS void Plots::trajectoryPoint() {
    State& st = st_;
    const Window& win = win_;
    DrawingSurface& p1 = p1_;
    try {
        if (win.checked(Ctl::Check17) != 0) {
            // Painted over in white, not restored: whatever lay under the old
            // circle is wiped with it.
            const double mx = st.Mx;
            const float r = onSurface(st.R03 * mx);
            const float oldX = onSurface(st.X3Old * mx), oldY = onSurface(st.Y3Old * mx);
            const float newX = onSurface(st.X3 * mx), newY = onSurface(st.Y3 * mx);
            p1.circles(oldX, oldY, r, kSourceMarkRadius, kWhite);
            p1.circles(newX, newY, r, kSourceMarkRadius, kNearBlack);
            st.X3Old = st.X3;
            st.Y3Old = st.Y3;
        }
        const int k = st.TrajKind;
        st.XPlot[k] = ck(st.Xcur[k] * st.Mx);
        st.YPlot[k] = ck(st.Ycur[k] * st.Mx);
        // The kind is the option selected now; changed during a run, it shows
        // the point last stored for that kind.
        if (win.selected(Ctl::Option1)) p1.point(onSurface(st.XPlot[1]), onSurface(st.YPlot[1]), kStraightColor);
        if (win.selected(Ctl::Option4)) p1.point(onSurface(st.XPlot[4]), onSurface(st.YPlot[4]), kArcColor);
        if (win.selected(Ctl::Option7)) p1.point(onSurface(st.XPlot[5]), onSurface(st.YPlot[5]), kFreeColor);
    } catch (const CalcFault&) {
        scaleFailure();
    } catch (const SurfaceFault&) {
        scaleFailure();
    }
}

MOTUS_WIDE_REGISTERS void Plots::oscillogramPoints() {
    const State& st = st_;
    const Window& win = win_;
    DrawingSurface& p2 = p2_;
    try {
        const int k = st.TrajKind;
        // The abscissa T / Mt of every point of the call. A zero Mt makes it
        // infinite or NaN, which faults only when something is drawn.
        const float x = onSurface(st.T / st.Mt);
        const double m = st.M;
        const auto vector = [&](double vx, double vy, double vz) {
            p2.points(x, onSurface(vx * m), kTraceX, onSurface(vy * m), kTraceY, onSurface(vz * m), kTraceZ);
        };
        if (win.checked(Ctl::Check18) != 0) vector(st.Xcur[k], st.Ycur[k], st.Z5);
        if (win.checked(Ctl::Check19) != 0) vector(st.VXcur[k], st.VYcur[k], st.VZ5);
        if (win.checked(Ctl::Check20) != 0) vector(st.FXk[k], st.FYk[k], st.FZ);
        if (win.checked(Ctl::Check2) != 0) p2.point(x, onSurface(st.IntRS[k] * m), kTraceY);
        if (win.checked(Ctl::Check3) != 0) p2.point(x, onSurface(st.IntR2[k] * m), kTraceR2);
        if (win.checked(Ctl::Check8) != 0) p2.point(x, onSurface(st.IntMV[k] * m), kTraceMV);
        if (win.checked(Ctl::Check9) != 0) p2.point(x, onSurface(st.IntTmU[k] * m), kTraceX);
        if (win.checked(Ctl::Check10) != 0) p2.point(x, onSurface(st.IntT[k] * m), kTraceZ);
        if (win.checked(Ctl::Check11) != 0) p2.point(x, onSurface(st.IntTpU[k] * m), kNearBlack);
        // The travel time equals the stage time only in the step that met the
        // end condition; the line overshoots the visible height on purpose.
        if (st.TimeK[k] == st.StageTime) p2.line(x, -12, x, 12, kEndMarkerColor);
    } catch (const SurfaceFault&) {
        scaleFailure();
    }
}

// Defined after the compiled forms they call.
void Plots::plotTrajectory() { trajectoryPoint(); }
void Plots::plotOscillogram() { oscillogramPoints(); }

}  // namespace motus
