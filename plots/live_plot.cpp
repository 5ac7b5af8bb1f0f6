// Live plotting, called by the run loop every NC0 steps: the trajectory point
// of the running kind with the moving second source, and one oscillogram point
// per chosen quantity with the end marker.
#include "model/messages.h"
#include "model/tr_noop.h"
#include "plots.h"

#include <cmath>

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

Color trajectoryColor(int kind) { return kind == 1 ? kStraightColor : kind == 4 ? kArcColor : kFreeColor; }

std::vector<Trace> oscillogramTraces(const Window& w) {
    std::vector<Trace> out;
    const auto add = [&](std::string_view name, std::string_view unit, Color c) {
        int shared = 0;
        for (const Trace& t : out) shared += t.color == c;
        out.push_back({name, unit, c, shared});
    };
    // As plotOscillogram draws them.
    if (w.checked(Ctl::Check18)) {
        add("X", MOTUS_TR_NOOP("Quantities", "м"), kTraceX);
        add("Y", MOTUS_TR_NOOP("Quantities", "м"), kTraceY);
        add("Z", MOTUS_TR_NOOP("Quantities", "м"), kTraceZ);
    }
    if (w.checked(Ctl::Check19)) {
        add("VX", MOTUS_TR_NOOP("Quantities", "м/с"), kTraceX);
        add("VY", MOTUS_TR_NOOP("Quantities", "м/с"), kTraceY);
        add("VZ", MOTUS_TR_NOOP("Quantities", "м/с"), kTraceZ);
    }
    if (w.checked(Ctl::Check20)) {
        add("FX", MOTUS_TR_NOOP("Quantities", "Н"), kTraceX);
        add("FY", MOTUS_TR_NOOP("Quantities", "Н"), kTraceY);
        add("FZ", MOTUS_TR_NOOP("Quantities", "Н"), kTraceZ);
    }
    if (w.checked(Ctl::Check2)) add("R * S", MOTUS_TR_NOOP("Quantities", "Н·м·с"), kTraceY);
    if (w.checked(Ctl::Check3)) add("R^2", MOTUS_TR_NOOP("Quantities", "Н²·с/кг"), kTraceR2);
    if (w.checked(Ctl::Check8)) add("m * V", MOTUS_TR_NOOP("Quantities", "кг·м²/с"), kTraceMV);
    if (w.checked(Ctl::Check9)) add("T -- U", MOTUS_TR_NOOP("Quantities", "Дж·с"), kTraceX);
    if (w.checked(Ctl::Check10)) add("T", MOTUS_TR_NOOP("Quantities", "Дж·с"), kTraceZ);
    if (w.checked(Ctl::Check11)) add("T + U", MOTUS_TR_NOOP("Quantities", "Дж·с"), kNearBlack);
    return out;
}

// The run goes on after the message. A scale that cannot take a point fails
// at every plotting call after it; the message is shown at the first of a run
// command, and the outcome says which plot stays short of its trace.
void Plots::scaleFailure(bool oscillogram) {
    RunOutcome& o = st_.lastOutcome;
    const bool shown = o.trajectoryOffScale || o.oscillogramOffScale;
    (oscillogram ? o.oscillogramOffScale : o.trajectoryOffScale) = true;
    if (shown) return;
    st_.Msg = msg::kScaleMismatch;
    ex_.runMessage(st_.Msg);
}

std::optional<OscillogramRange> Plots::oscillogramRange() const {
    if (!(range_.largest > 0) || !(range_.lastTime > 0)) return std::nullopt;
    return range_;
}

void Plots::plotTrajectory() {
    State& st = st_;
    try {
        if (win_.checked(Ctl::Check17)) {
            // Painted over in white, not restored: whatever lay under the old
            // circle is wiped with it.
            const float r = plotUnits(st.R03 * st.Mx);
            const float oldX = plotUnits(st.X3Old * st.Mx), oldY = plotUnits(st.Y3Old * st.Mx);
            const float newX = plotUnits(st.X3 * st.Mx), newY = plotUnits(st.Y3 * st.Mx);
            p1_.circle(oldX, oldY, r, kWhite);
            p1_.circle(oldX, oldY, kSourceMarkRadius, kWhite);
            p1_.circle(newX, newY, r, kNearBlack);
            p1_.circle(newX, newY, kSourceMarkRadius, kNearBlack);
            st.X3Old = st.X3;
            st.Y3Old = st.Y3;
        }
        const int k = st.TrajKind;
        st.XPlot[k] = ck(st.Xcur[k] * st.Mx);
        st.YPlot[k] = ck(st.Ycur[k] * st.Mx);
        // The kind is the option selected now; changed during a run, it shows
        // the point last stored for that kind.
        if (win_.selected(Ctl::Option1)) p1_.point(plotUnits(st.XPlot[1]), plotUnits(st.YPlot[1]), kStraightColor);
        if (win_.selected(Ctl::Option4)) p1_.point(plotUnits(st.XPlot[4]), plotUnits(st.YPlot[4]), kArcColor);
        if (win_.selected(Ctl::Option7)) p1_.point(plotUnits(st.XPlot[5]), plotUnits(st.YPlot[5]), kFreeColor);
    } catch (const Fault&) {
        scaleFailure(false);
    }
}

void Plots::plotOscillogram() {
    const State& st = st_;
    const int k = st.TrajKind;
    // The quantities of the call, seen before any is drawn: a scale that
    // fails on the first still learns the range of them all.
    const auto seen = [&](double v) {
        const double a = std::fabs(v);
        if (a > range_.largest) range_.largest = a;
        range_.lastTime = st.T;
    };
    if (win_.checked(Ctl::Check18)) {
        seen(st.Xcur[k]);
        seen(st.Ycur[k]);
        seen(st.Z5);
    }
    if (win_.checked(Ctl::Check19)) {
        seen(st.VXcur[k]);
        seen(st.VYcur[k]);
        seen(st.VZ5);
    }
    if (win_.checked(Ctl::Check20)) {
        seen(st.FXk[k]);
        seen(st.FYk[k]);
        seen(st.FZ);
    }
    if (win_.checked(Ctl::Check2)) seen(st.IntRS[k]);
    if (win_.checked(Ctl::Check3)) seen(st.IntR2[k]);
    if (win_.checked(Ctl::Check8)) seen(st.IntMV[k]);
    if (win_.checked(Ctl::Check9)) seen(st.IntTmU[k]);
    if (win_.checked(Ctl::Check10)) seen(st.IntT[k]);
    if (win_.checked(Ctl::Check11)) seen(st.IntTpU[k]);
    try {
        // The abscissa T / Mt of every point of the call. A zero Mt makes it
        // infinite or NaN, which faults only when something is drawn.
        const float x = plotUnits(st.T / st.Mt);
        const auto vector = [&](double vx, double vy, double vz) {
            p2_.point(x, plotUnits(vx * st.M), kTraceX);
            p2_.point(x, plotUnits(vy * st.M), kTraceY);
            p2_.point(x, plotUnits(vz * st.M), kTraceZ);
        };
        if (win_.checked(Ctl::Check18)) vector(st.Xcur[k], st.Ycur[k], st.Z5);
        if (win_.checked(Ctl::Check19)) vector(st.VXcur[k], st.VYcur[k], st.VZ5);
        if (win_.checked(Ctl::Check20)) vector(st.FXk[k], st.FYk[k], st.FZ);
        if (win_.checked(Ctl::Check2)) p2_.point(x, plotUnits(st.IntRS[k] * st.M), kTraceY);
        if (win_.checked(Ctl::Check3)) p2_.point(x, plotUnits(st.IntR2[k] * st.M), kTraceR2);
        if (win_.checked(Ctl::Check8)) p2_.point(x, plotUnits(st.IntMV[k] * st.M), kTraceMV);
        if (win_.checked(Ctl::Check9)) p2_.point(x, plotUnits(st.IntTmU[k] * st.M), kTraceX);
        if (win_.checked(Ctl::Check10)) p2_.point(x, plotUnits(st.IntT[k] * st.M), kTraceZ);
        if (win_.checked(Ctl::Check11)) p2_.point(x, plotUnits(st.IntTpU[k] * st.M), kNearBlack);
        // The travel time equals the stage time only in the step that met the
        // end condition; the line overshoots the visible height on purpose.
        if (st.TimeK[k] == st.StageTime) p2_.line(x, -12, x, 12, kEndMarkerColor);
    } catch (const Fault&) {
        scaleFailure(true);
    }
}

}  // namespace motus
