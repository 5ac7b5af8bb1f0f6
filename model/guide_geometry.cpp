// The geometry of the guides from the typed start and end points: the
// inclination of the straight guide, the centre, radius and end angles of the
// arc guide, and the polar angle of a point about the arc centre.
#include <cmath>

#include "experiment.h"
#include "fault.h"
#include "messages.h"
#include "number_text.h"
#include "trajectory_kind.h"

namespace motus {

double polarAngle(const State& st, double x, double y, double& beta) {
    if (x == st.X4) return st.Y4 > y ? 3 * st.Pi / 2 : st.Pi / 2;
    // The difference of the abscissas is checked on its own: an overflow there
    // would make the quotient 0 and hide the fault.
    const double dx = ck(st.X4 - x);
    beta = std::atan(std::fabs(ck(ck(st.Y4 - y) / dx)));
    if (st.Y4 < y) return x < st.X4 ? st.Pi - beta : beta;
    // Level with the centre on the right gives 2*Pi, never 0.
    return x <= st.X4 ? st.Pi + beta : 2 * st.Pi - beta;
}

void Experiment::geometryMessage(std::string_view text) {
    if (startingRun_)
        runMessage(text);
    else
        win.message(text);
}

void Experiment::readGuideInputs() {
    auto number = [this](Ctl c) { return toNumber(win.text(c)); };

    st.Xn = number(Ctl::Text9);
    st.Yn = number(Ctl::Text10);
    st.Xk = number(Ctl::Text19);
    st.Yk = number(Ctl::Text20);
    st.X4 = number(Ctl::Text16);
    st.VX = number(Ctl::Text7);
    st.VY = number(Ctl::Text8);
    st.Mx = ck(1 / number(Ctl::Text29));
    st.M = ck(1 / number(Ctl::Text3));
    st.Mt = number(Ctl::Text51);
    st.ExpR = toInt16(win.text(Ctl::Text23));
    st.R2 = ck(ck(std::pow(10.0, st.ExpR)) * number(Ctl::Text13));
    st.R0 = st.R2;
    st.R03 = st.R2;
    st.X3Factor = number(Ctl::Text24);
}

void Experiment::straightGuideGeometry() {
    st.GX = ck(st.Xk - st.Xn);
    st.GY = ck(st.Yk - st.Yn);
    // A vertical guide divides by zero here and is reported by the caller.
    st.Alfa1 = std::atan(ck(st.GY / st.GX));
    st.Alfa01 = st.Alfa1;
    win.setNumber(Ctl::Text14, ck(st.Alfa01 * 180 / st.Pi));
}

bool Experiment::arcGuideGeometry() {
    if (st.Yn == st.Yk) {
        // Level ends: the centre lies below the middle of the chord at the
        // typed radius, so the guide is the upper arc through both points.
        st.X4 = ck(ck(st.Xn + st.Xk) / 2);
        win.setNumber(Ctl::Text16, st.X4);
        st.R4 = toNumber(win.text(Ctl::Text15));
        if (ck(ck(st.Xk - st.Xn) / 2) > st.R4 || ck(ck(st.X4 - st.Xn) / 2) > st.R4) {
            geometryMessage(msg::kIncreaseR4);
            return false;
        }
        const double halfChord = ck(st.X4 - st.Xn);
        st.Y4 = ck(st.Yn - ck(std::sqrt(ck(st.R4 * st.R4 - halfChord * halfChord))));
        st.AlfaN4 = ck(st.Pi / 2 + std::atan(std::fabs(ck(halfChord / ck(st.Y4 - st.Yn)))));
        st.AlfaK4 = std::atan(std::fabs(ck(ck(st.Y4 - st.Yk) / halfChord)));
        st.Arc4From = st.AlfaK4;
        st.Arc4To = st.AlfaN4;
    } else {
        if (std::fabs(ck(st.X4 - ck(ck(st.Xn + st.Xk) / 2))) <= 0.00009) {
            geometryMessage(msg::kCentreOnBisector);
            return false;
        }
        // The centre is where the perpendicular bisector of the chord
        // crosses the vertical x = X4.
        const double num = ck(st.Yk * st.Yk - st.Yn * st.Yn + st.Xk * st.Xk - st.Xn * st.Xn -
                              2 * st.X4 * ck(st.Xk - st.Xn));
        st.Y4 = ck(num / 2 / ck(st.Yk - st.Yn));
        const double dx = ck(st.X4 - st.Xn);
        const double dy = ck(st.Y4 - st.Yn);
        st.R4 = ck(std::sqrt(ck(dx * dx + dy * dy)));
        st.AlfaN4 = polarAngle(st, st.Xn, st.Yn, st.Beta4);
        st.AlfaK4 = polarAngle(st, st.Xk, st.Yk, st.Beta4);
        st.Arc4From = st.AlfaN4;
        st.Arc4To = st.AlfaK4;
        if (st.Arc4From >= st.Arc4To) {
            st.Arc4From = st.AlfaK4;
            st.Arc4To = st.AlfaN4;
        }
        // The guide is the arc the body takes when it leaves the start in
        // the start direction below: clockwise from above the centre,
        // counter-clockwise from below it. When that is not the way from
        // the smaller angle up to the larger, the arc passes the direction
        // +x and is drawn from below it. The two angles serve the drawing
        // only.
        const bool clockwise = st.AlfaN4 <= st.Pi;
        if (clockwise == (st.AlfaN4 < st.AlfaK4)) st.Arc4To = st.Arc4To - 2 * st.Pi;
    }
    // The start tangent that does not head left: clockwise from above
    // the centre, counter-clockwise from below it.
    st.Alfa04 = st.AlfaN4 <= st.Pi ? st.AlfaN4 - st.Pi / 2 : st.AlfaN4 + st.Pi / 2;
    win.setNumber(Ctl::Text15, st.R4);
    win.setNumber(Ctl::Text14, ck(st.Alfa04 * 180 / st.Pi));
    return true;
}

bool Experiment::ComputeGuideGeometry() {
    readGuideInputs();
    if (win.selected(Ctl::Option1)) straightGuideGeometry();
    if (win.selected(Ctl::Option4) && !arcGuideGeometry()) return false;

    st.V0 = ck(std::sqrt(ck(st.VX * st.VX + st.VY * st.VY)));
    win.setNumber(Ctl::Text6, st.V0);
    return true;
}

namespace {

// Going round the arc's circle from the start, in steps of this angle, until
// the end condition is met: a few hundred metres on the Earth's scale.
constexpr int kRoundSteps = 1 << 16;

// How far from the end point a body going round the circle from the start
// in this sense (+1 counter-clockwise, -1 clockwise) first meets the end
// condition; infinite where it never does.
double firstMeetingDistance(const State& st, EndCondition c, double sense) {
    const double step = 2 * st.Pi / kRoundSteps;
    for (int i = 0; i <= kRoundSteps; ++i) {
        const double a = st.AlfaN4 + sense * i * step;
        const double x = st.X4 + st.R4 * std::cos(a);
        const double y = st.Y4 + st.R4 * std::sin(a);
        if (endConditionMet(c, st, x, y, 0)) return std::hypot(x - st.Xk, y - st.Yk);
    }
    return INFINITY;
}

}  // namespace

std::optional<double> guideStartDirection(const State& st, int kind, EndCondition c) {
    if (isKind(kind, TrajectoryKind::Straight)) return st.Xk > st.Xn ? st.Alfa1 : st.Alfa1 + st.Pi;
    if (!isKind(kind, TrajectoryKind::Arc)) return std::nullopt;
    // The way round counter-clockwise from the start to the end point.
    const double ccw = std::remainder(st.AlfaK4 - st.AlfaN4 - st.Pi, 2 * st.Pi) + st.Pi;
    bool counterClockwise = ccw <= st.Pi;
    if (c != EndCondition::None && c != EndCondition::WithinR0) {
        const double near = 2 * st.R4 * st.Pi / kRoundSteps;
        const double dCcw = firstMeetingDistance(st, c, +1);
        const double dCw = firstMeetingDistance(st, c, -1);
        if (std::fabs(dCcw - dCw) > near || std::isinf(dCcw) != std::isinf(dCw)) counterClockwise = dCcw < dCw;
    }
    return counterClockwise ? st.AlfaN4 + st.Pi / 2 : st.AlfaN4 - st.Pi / 2;
}

}  // namespace motus
