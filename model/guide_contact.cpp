// The two guides as elastic, damped contacts: the body's distance from the
// guide is the deformation of a spring C1 with an internal damper Kj1, which
// pushes it back along the normal of the guide.
#include <cmath>

#include "experiment.h"
#include "fault.h"

namespace motus {

namespace {

double sgn(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

}  // namespace

// The whole line through the end point at the inclination Alfa1.
void Experiment::straightGuide() {
    if (st.Alfa1 != 0) {
        // The points of the line level with the body and plumb below or above
        // it span a right triangle; its height is the distance to the line.
        st.XLine = ck((st.Ycur[1] - st.Yk) * std::cos(st.Alfa1) / std::sin(st.Alfa1) + st.Xk);
        st.YLine = ck((st.Xcur[1] - st.XLine) * std::tan(st.Alfa1) + st.Ycur[1]);
        st.GX = ck(st.XLine - st.Xcur[1]);
        st.GY = ck(st.YLine - st.Ycur[1]);
        st.DL = ck(std::sqrt(ck(st.GX * st.GX + st.GY * st.GY)));
        // On the line itself the deformation keeps its last value.
        if (st.DL != 0) st.D[1] = std::fabs(ck(st.GX * st.GY / st.DL));
    } else {
        st.GX = 0;
        st.GY = ck(st.Yn - st.Ycur[1]);
        st.D[1] = std::fabs(st.GY);
    }
    sourceTwoForce(1);
    st.Fc1 = ck(st.D[1] * st.C1);
    // The force C1*D + Kj1*VR along the normal that points from the body to
    // the line; the damper opposes the change of the distance.
    const double damping = ck(st.Kj1 * st.VR[1]);
    st.RXk[1] = ck(ck(-st.Fc1 * std::sin(st.Alfa1)) * sgn(st.GY) +
                   ck(damping * std::fabs(std::sin(st.Alfa1))) * sgn(st.GX));
    st.RYk[1] = ck(ck(std::cos(st.Alfa1) * st.Fc1) * sgn(st.GY) +
                   ck(damping * std::cos(st.Alfa1)) * sgn(st.GY));
    if (win.checked(Ctl::Check17)) secondSourceForce(1);
}

// The whole circle of radius R4 about (X4, Y4); D is positive outside it.
void Experiment::arcGuide() {
    st.GX = ck(st.X4 - st.Xcur[4]);
    st.GY = ck(st.Y4 - st.Ycur[4]);
    double b = 0;
    st.Beta4 = polarAngle(st, st.Xcur[4], st.Ycur[4], b);
    st.Rho4 = ck(std::sqrt(ck(st.GX * st.GX + st.GY * st.GY)));
    st.D[4] = ck(st.Rho4 - st.R4);
    sourceTwoForce(4);
    st.Fc1 = ck(st.D[4] * st.C1);
    const double radial = ck(st.Kj1 * st.VR[4] + st.Fc1);
    st.RXk[4] = ck(-radial * std::cos(st.Beta4));
    st.RYk[4] = ck(-radial * std::sin(st.Beta4));
    if (win.checked(Ctl::Check17)) secondSourceForce(4);
}

}  // namespace motus
