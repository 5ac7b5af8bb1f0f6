// After every step, for the running kind: the contact deformation rate, the
// energy account and the six running integrals. Every sum adds the integrand
// at the end of the step times the step, with the chord of the step as ds.
#include <cmath>

#include "experiment.h"
#include "fault.h"
#include "field_kind.h"
#include "potential.h"

namespace motus {

void Experiment::bookkeeping() {
    const int k = st.TrajKind;

    // The damper worked with the rate that held during the step.
    st.Ej1[k] = ck(st.Kj1 * st.VR[k] * st.VR[k] * st.Dt + st.Ej1[k]);
    // The rate for the next step: the mean of the last one and the new difference.
    st.VR[k] = ck((st.VR[k] + ck((st.D[k] - st.DPrev[k]) / st.Dt)) / 2);
    st.DPrev[k] = st.D[k];

    const bool threeD = win.checked(Ctl::Check1);
    st.V[k] = ck(std::sqrt(st.VXcur[k] * st.VXcur[k] + st.VYcur[k] * st.VYcur[k]));
    if (threeD) st.V[k] = ck(std::sqrt(st.V[k] * st.V[k] + st.VZ5 * st.VZ5));

    const double dx = ck(st.Xcur[k] - st.XPrev[k]);
    const double dy = ck(st.Ycur[k] - st.YPrev[k]);
    st.XPrev[k] = st.Xcur[k];
    st.YPrev[k] = st.Ycur[k];
    const double dz = ck(st.Z5 - st.Z5Prev);
    st.Z5Prev = st.Z5;
    double ds = ck(std::sqrt(dx * dx + dy * dy));
    if (threeD) ds = ck(std::sqrt(ds * ds + dz * dz));

    // Potential energies of source 2 at the distance the last evaluation left.
    const double r = st.R[k];
    const FieldLaw law = fieldLaw(win);
    if (law == FieldLaw::Power1Falling) {
        // The 1/R law has its energy summed by the trapezoid rule over the change of R.
        st.Eq[k] = ck(st.Eq[k] - (st.Fq[k] + st.FqPrev[k]) * (st.RPrev[k] - r) / 2);
        st.Em[k] = ck(st.Em[k] - (st.Fm[k] + st.FmPrev[k]) * (st.RPrev[k] - r) / 2);
        st.RPrev[k] = r;
        st.FqPrev[k] = st.Fq[k];
        st.FmPrev[k] = st.Fm[k];
    } else {
        closedFormEnergies(st, law, zeroAtInfinity(win), r, st.Eq[k], st.Em[k]);
    }

    // Two sources: inverse-distance energies of both about their zero levels.
    if (win.checked(Ctl::Check17)) {
        const bool atInfinity = zeroAtInfinity(win);
        const double y2 = ck(st.R2 + st.Ycur[k]);
        st.R[k] = ck(std::sqrt(st.Xcur[k] * st.Xcur[k] + y2 * y2));
        sourceTwoInverseDistance(st, atInfinity, st.R[k], st.Eq[k], st.Em[k]);
        const double dx3 = ck(st.Xcur[k] - st.X3);
        const double dy3 = ck(st.Ycur[k] - st.Y3);
        st.R3 = ck(std::sqrt(dx3 * dx3 + dy3 * dy3));
        addSourceThree(st, atInfinity, st.R3, st.Eq[k], st.Em[k]);
    }

    st.Ej[k] = ck(st.Kj * st.V[k] * ds + st.Ej[k]);
    st.Ev[k] = ck(st.m1 * st.V[k] * st.V[k] / 2);
    st.Ec1[k] = ck(st.C1 * st.D[k] * st.D[k] / 2);
    st.E[k] = ck(st.Ev[k] + st.Ej[k] + st.Ej1[k] + st.Em[k] + st.Eq[k] + st.Ec1[k]);

    st.IntMV[k] = ck(st.m1 * st.V[k] * ds + st.IntMV[k]);
    st.IntTmU[k] = ck((st.Ev[k] - st.Eq[k] - st.Em[k]) * st.Dt + st.IntTmU[k]);
    st.IntTpU[k] = ck((st.Ev[k] + st.Eq[k] + st.Em[k]) * st.Dt + st.IntTpU[k]);
    st.IntT[k] = ck(st.Ev[k] * st.Dt + st.IntT[k]);
    // R is the guide reaction here, not the distance; it is 0 in free motion.
    const double reaction2 = ck(st.RXk[k] * st.RXk[k] + st.RYk[k] * st.RYk[k]);
    st.IntRS[k] = ck(std::sqrt(reaction2) * st.V[k] * st.Dt * st.Dt + st.IntRS[k]);
    st.IntR2[k] = ck(reaction2 * st.Dt / 2 / st.m1 + st.IntR2[k]);
}

}  // namespace motus
