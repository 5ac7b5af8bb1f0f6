// Live plotting, called by the run loop every NC0 steps: the trajectory point
// of the running kind with the moving second source, and one oscillogram point
// per chosen quantity with the end marker.
#include "plots.h"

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

}  // namespace

void Plots::scaleFailure() {
    st_.Msg = "                Несовместимость параметров, что при";
    st_.Msg += "\r\n";
    st_.Msg += "заданных масштабах не позволяет вывести их на зкран";
    win_.message(st_.Msg);
}

void Plots::plotTrajectory() {
    State& st = st_;
    try {
        if (win_.checked(Ctl::Check17) != 0) {
            // Painted over in white, not restored: whatever lay under the old
            // circle is wiped with it.
            const float oldX = toSurface(st.X3Old * st.Mx);
            const float oldY = toSurface(st.Y3Old * st.Mx);
            p1_.circle(oldX, oldY, toSurface(st.R03 * st.Mx), kWhite);
            p1_.circle(oldX, oldY, kSourceMarkRadius, kWhite);
            const float newX = toSurface(st.X3 * st.Mx);
            const float newY = toSurface(st.Y3 * st.Mx);
            p1_.circle(newX, newY, toSurface(st.R03 * st.Mx), kNearBlack);
            p1_.circle(newX, newY, kSourceMarkRadius, kNearBlack);
            st.X3Old = st.X3;
            st.Y3Old = st.Y3;
        }
        const int k = st.TrajKind;
        st.XPlot[k] = ck(st.Xcur[k] * st.Mx);
        st.YPlot[k] = ck(st.Ycur[k] * st.Mx);
        // The kind is the option selected now; changed during a run, it shows
        // the point last stored for that kind.
        if (win_.selected(Ctl::Option1))
            p1_.point(toSurface(st.XPlot[1]), toSurface(st.YPlot[1]), kStraightColor);
        if (win_.selected(Ctl::Option4))
            p1_.point(toSurface(st.XPlot[4]), toSurface(st.YPlot[4]), kArcColor);
        if (win_.selected(Ctl::Option7))
            p1_.point(toSurface(st.XPlot[5]), toSurface(st.YPlot[5]), kFreeColor);
    } catch (const CalcFault&) {
        scaleFailure();
    } catch (const SurfaceFault&) {
        scaleFailure();
    }
}

void Plots::plotOscillogram() {
    const State& st = st_;
    try {
        const int k = st.TrajKind;
        // The abscissa T / Mt of every point of the call, formed when the
        // first thing is drawn, so that a zero Mt faults only then.
        float x = 0;
        bool haveX = false;
        const auto abscissa = [&] {
            if (!haveX) {
                x = toSurface(ck(st.T / st.Mt));
                haveX = true;
            }
            return x;
        };
        const auto dot = [&](double value, Color c) {
            const float px = abscissa();
            p2_.point(px, toSurface(value * st.M), c);
        };
        if (win_.checked(Ctl::Check18) != 0) {
            dot(st.Xcur[k], kTraceX);
            dot(st.Ycur[k], kTraceY);
            dot(st.Z5, kTraceZ);
        }
        if (win_.checked(Ctl::Check19) != 0) {
            dot(st.VXcur[k], kTraceX);
            dot(st.VYcur[k], kTraceY);
            dot(st.VZ5, kTraceZ);
        }
        if (win_.checked(Ctl::Check20) != 0) {
            dot(st.FXk[k], kTraceX);
            dot(st.FYk[k], kTraceY);
            dot(st.FZ, kTraceZ);
        }
        if (win_.checked(Ctl::Check2) != 0) dot(st.IntRS[k], kTraceY);
        if (win_.checked(Ctl::Check3) != 0) dot(st.IntR2[k], kTraceR2);
        if (win_.checked(Ctl::Check8) != 0) dot(st.IntMV[k], kTraceMV);
        if (win_.checked(Ctl::Check9) != 0) dot(st.IntTmU[k], kTraceX);
        if (win_.checked(Ctl::Check10) != 0) dot(st.IntT[k], kTraceZ);
        if (win_.checked(Ctl::Check11) != 0) dot(st.IntTpU[k], kNearBlack);
        // The travel time equals the stage time only in the step that met the
        // end condition; the line overshoots the visible height on purpose.
        if (st.TimeK[k] == st.StageTime) {
            const float px = abscissa();
            p2_.line(px, -12, px, 12, kEndMarkerColor);
        }
    } catch (const CalcFault&) {
        scaleFailure();
    } catch (const SurfaceFault&) {
        scaleFailure();
    }
}

}  // namespace motus
