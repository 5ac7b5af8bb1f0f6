// The start of a run: the field force at the start point, the guide preload
// of the selected kind, the start speed and the potential and total energies.
#include <cmath>

#include "experiment.h"
#include "fault.h"
#include "field_kind.h"
#include "source_force.h"
#include "state_layout.h"

namespace motus {

// Source 2 lies at (0, -R2), so DX and DY are the start point's offsets from it and Rn their
// length. startForces relies on all of these, so this has to run first.
void Experiment::startDistanceAndReferenceForces() {
    st.DY = ck(st.Yn + st.R2);
    st.DX = st.Xn;
    // In a flat field only the height above the source counts: with DX at 0, Rn becomes |Yn + R2|.
    if (flatField(win)) st.DX = 0;
    st.Rn = ck(std::sqrt(st.DX * st.DX + st.DY * st.DY));

    // Positive means attraction, hence the minus sign: charges of equal sign give a negative
    // force, a repulsion.
    st.FqR2 = ck(-st.Kq * st.q1 * st.q2 / st.R2 / st.R2);
    st.FmR2 = ck(st.m1 * st.m2 * st.Gamma / st.R2 / st.R2);
    // The forces at R2 serve as the start forces until startForces rescales them for a law that
    // varies with distance.
    st.Fq0 = st.FqR2;
    st.Fm0 = st.FmR2;
}

void Experiment::startForces() {
    // Every "var" law is scaled to give the "const" force at distance R2.
    switch (fieldLaw(win)) {
        // Fq0 and Fm0 already hold the force at R2, which is the same at every distance here.
        case FieldLaw::Constant:
            break;
        case FieldLaw::Power1Falling:
            // With a force of 6 at R2 = 10, KF is 60, and at Rn = 20 the force falls to 3.
            st.KFq = ck(st.FqR2 * st.R2);
            st.KFm = ck(st.FmR2 * st.R2);
            st.Fq0 = ck(st.KFq / st.Rn);
            st.Fm0 = ck(st.KFm / st.Rn);
            break;
        case FieldLaw::Power1Rising:
            // The same 6 at R2 = 10 gives KF = 0.6 and, at Rn = 20, a force of 12.
            st.KFq = ck(st.FqR2 / st.R2);
            st.KFm = ck(st.FmR2 / st.R2);
            st.Fq0 = ck(st.KFq * st.Rn);
            st.Fm0 = ck(st.KFm * st.Rn);
            break;
        case FieldLaw::Power2Rising:
            // Here 6 at R2 = 10 gives KF = 0.06 and, at Rn = 20, a force of 24.
            st.KFq = ck(st.FqR2 / st.R2 / st.R2);
            st.KFm = ck(st.FmR2 / st.R2 / st.R2);
            st.Fq0 = ck(st.KFq * st.Rn * st.Rn);
            st.Fm0 = ck(st.KFm * st.Rn * st.Rn);
            break;
        case FieldLaw::InverseSquare:
            // No scale factor is needed, as the force follows directly from the charges and
            // masses; KFq and KFm keep their old values.
            st.Fq0 = ck(-st.Kq * st.q1 * st.q2 / st.Rn / st.Rn);
            st.Fm0 = ck(st.m1 * st.m2 * st.Gamma / st.Rn / st.Rn);
            break;
    }

    // This has to precede the source 3 block, which reuses DX and DY for the offsets from the
    // other source.
    towardSource(st, st.Fq0, st.Fm0, st.FXs, st.FYs);

    // Source 3 pulls by the inverse square with body 2's mass and charge.
    if (win.checked(Ctl::Check17)) {
        st.DX = ck(st.Xn - st.X3Factor * st.R2);
        st.DY = st.Yn;
        st.R3 = ck(std::sqrt(st.DX * st.DX + st.DY * st.DY));
        st.Fq[5] = ck(-st.Kq * st.q1 * st.q2 / st.R3 / st.R3);
        st.Fm[5] = ck(st.m1 * st.m2 * st.Gamma / st.R3 / st.R3);
        towardSource(st, st.Fm[5], st.Fq[5], st.FX3, st.FY3);
        // setUpKind copies FXs and FYs, so it must run after this sum for the guide preload to
        // include source 3.
        st.FXs = ck(st.FXs + st.FX3);
        st.FYs = ck(st.FYs + st.FY3);
    }
}

void Experiment::setUpKind() {
    // On a guide the body starts pressed in: the contact force C1*D balances
    // the normal part of the field force (on the arc with the centripetal
    // force), and the body sits off the typed point by D along the normal.
    switch (st.TrajKind) {
        case kindNumber(TrajectoryKind::Straight): {
            st.FXk[1] = st.FXs;
            st.FYk[1] = st.FYs;
            const double c = std::cos(st.Alfa1);
            const double s = std::sin(st.Alfa1);
            // The guide runs at angle Alfa1 and its normal is (-sin, cos). For Alfa1 = 0, FYk =
            // -20 and C1 = 1000, D is -0.02: the body starts 0.02 below Yn with contact energy
            // 1000 * 0.02^2 / 2 = 0.2.
            st.D[1] = ck((c * st.FYk[1] - s * st.FXk[1]) / st.C1);
            st.DPrev[1] = std::fabs(st.D[1]);
            st.S[slot::x(1)] = ck(st.Xn - s * st.D[1]);
            st.S[slot::y(1)] = ck(c * st.D[1] + st.Yn);
            st.S[slot::vx(1)] = st.VX;
            st.S[slot::vy(1)] = st.VY;
            st.Ec1[1] = ck(st.D[1] * (st.C1 * st.D[1]) / 2);
            break;
        }
        case kindNumber(TrajectoryKind::Arc): {
            st.S[slot::vx(4)] = st.VX;
            st.S[slot::vy(4)] = st.VY;
            // V0 must already be set by startSpeed. With m1 = 2, V0 = 3 and R4 = 6 the centripetal
            // force is 3.
            st.Fc0 = ck(st.m1 * st.V0 * st.V0 / st.R4);
            st.FXk[4] = st.FXs;
            st.FYk[4] = st.FYs;
            const double c = std::cos(st.AlfaN4);
            const double s = std::sin(st.AlfaN4);
            // AlfaN4 is the angle of the normal itself, (cos, sin), unlike Alfa1, which runs along
            // the guide. A normal field force of -20 with Fc0 = 3 and C1 = 1000 gives D = -0.017.
            st.D[4] = ck((c * st.FXk[4] + s * st.FYk[4] + st.Fc0) / st.C1);
            st.DPrev[4] = st.D[4];
            st.S[slot::x(4)] = ck(c * st.D[4] + st.Xn);
            st.S[slot::y(4)] = ck(s * st.D[4] + st.Yn);
            st.Ec1[4] = ck(st.D[4] * (st.C1 * st.D[4]) / 2);
            break;
        }
        case kindNumber(TrajectoryKind::Free):
            st.S[slot::x(5)] = st.Xn;
            st.S[slot::y(5)] = st.Yn;
            st.S[slot::vx(5)] = st.VX;
            st.S[slot::vy(5)] = st.VY;
            // Without Check1 the z slots are left untouched.
            if (win.checked(Ctl::Check1)) {
                st.S[slot::z] = 0;
                st.S[slot::vz] = st.VZ5;
            }
            break;
        default:
            break;
    }
}

void Experiment::startSpeed() {
    st.V0 = ck(std::sqrt(st.VX * st.VX + st.VY * st.VY));
    // VX = 3, VY = 4 and VZ5 = 12 give 5 in the plane and 13 in all; the kinetic energy below uses
    // the full speed.
    if (win.checked(Ctl::Check1)) st.V0 = ck(std::sqrt(st.V0 * st.V0 + st.VZ5 * st.VZ5));
    win.setNumber(Ctl::Text6, st.V0);
    st.Ev0 = ck(st.m1 * st.V0 * st.V0 / 2);
}

// Reads the position slots that setUpKind fills, so the distance is that of the pressed-in body,
// not of the typed point.
void Experiment::initialPotentialEnergies() {
    const int k = st.TrajKind;
    st.DX = st.S[slot::x(k)];
    if (flatField(win)) st.DX = 0;
    st.DY = ck(st.S[slot::y(k)] + st.R2);
    st.R[k] = ck(std::sqrt(st.DX * st.DX + st.DY * st.DY));

    // Zero at distance R2, except that "бесконечность" moves it to infinity
    // for the inverse-square law.
    st.Eq0[k] = ck((st.R[k] - st.R2) * st.FqR2);
    st.Em0[k] = ck((st.R[k] - st.R2) * st.FmR2);
    switch (fieldLaw(win)) {
        case FieldLaw::Constant:
            break;
        case FieldLaw::Power1Falling:
            // 1000 equal strips from R2 to R, each with the force at its far end.
            st.Eq0[k] = 0;
            st.Em0[k] = 0;
            for (st.I = 1; st.I <= 1000; ++st.I) {
                // For R2 = 10 and R = 20, r runs from 10.01 to exactly 20. With R below R2 the
                // strip width turns negative, and so does the work, without a separate case.
                const double r = ck(st.R[k] - (st.R[k] - st.R2) * (1 - st.I / 1000.0));
                st.Fq[k] = ck(st.KFq / r);
                st.Fm[k] = ck(st.KFm / r);
                st.Eq0[k] = ck((st.R[k] - st.R2) * st.Fq[k] / 1000 + st.Eq0[k]);
                st.Em0[k] = ck((st.R[k] - st.R2) * st.Fm[k] / 1000 + st.Em0[k]);
            }
            break;
        case FieldLaw::Power1Rising:
            // The integral of KF * r from R2 to R: KF = 0.6 between 10 and 20 gives 90.
            st.Eq0[k] = ck((st.R[k] * st.R[k] - st.R2 * st.R2) * st.KFq / 2);
            st.Em0[k] = ck((st.R[k] * st.R[k] - st.R2 * st.R2) * st.KFm / 2);
            break;
        case FieldLaw::Power2Rising:
            st.Eq0[k] = ck((st.R[k] * st.R[k] * st.R[k] - st.R2 * (st.R2 * st.R2)) * st.KFq / 3);
            st.Em0[k] = ck((st.R[k] * st.R[k] * st.R[k] - st.R2 * (st.R2 * st.R2)) * st.KFm / 3);
            break;
        case FieldLaw::InverseSquare:
            // With a force of 600 / r^2, R2 = 10 and R = 20, the energy is -30 counted from
            // infinity and +30 counted from R2.
            if (zeroAtInfinity(win)) {
                st.Eq0[k] = ck(-st.Kq * st.q1 * st.q2 * (-1 / st.R[k]));
                st.Em0[k] = ck(st.Gamma * st.m1 * st.m2 * (-1 / st.R[k]));
            } else {
                st.Eq0[k] = ck(-st.Kq * st.q1 * st.q2 * (1 / st.R2 - 1 / st.R[k]));
                st.Em0[k] = ck(st.Gamma * st.m1 * st.m2 * (1 / st.R2 - 1 / st.R[k]));
            }
            break;
    }

    st.RPrev[k] = st.R[k];
    st.Eq[k] = st.Eq0[k];
    st.Em[k] = st.Em0[k];
    // The last strip of the 1/R sum ended at r = R, so for that law these are the forces at the
    // start distance, where the run loop's trapezoid sum begins.
    st.FqPrev[k] = st.Fq[k];
    st.FmPrev[k] = st.Fm[k];
}

// Writes the same Eq0 and Em0 as initialPotentialEnergies, so whichever runs last decides them.
// The inverse-distance form is used whatever law is selected, from the typed point.
void Experiment::twoSourceEnergies() {
    const int k = st.TrajKind;
    // Zero levels halfway between the start positions of sources 2 and 3.
    st.R0 = ck(std::sqrt(st.R2 * st.R2 + st.X3Factor * st.X3Factor * st.R2 * st.R2) / 2);
    // The sources stand at (0, -R2) and (X3Factor * R2, 0); R2 = 10 and X3Factor = 1 put both zero
    // levels at 7.07.
    st.R03 = st.R0;

    st.DX = st.Xn;
    st.DY = ck(st.R2 + st.Yn);
    st.Rn = ck(std::sqrt(st.DX * st.DX + st.DY * st.DY));
    const bool atInfinity = zeroAtInfinity(win);
    if (atInfinity) {
        st.Eq0[k] = ck(-st.Kq * st.q1 * st.q2 * (-1 / st.Rn));
        st.Em0[k] = ck(st.Gamma * st.m1 * st.m2 * (-1 / st.Rn));
    } else {
        st.Eq0[k] = ck(-st.Kq * st.q1 * st.q2 * (1 / st.R0 - 1 / st.Rn));
        st.Em0[k] = ck(st.Gamma * st.m1 * st.m2 * (1 / st.R0 - 1 / st.Rn));
    }

    // The sign is opposite to that in startForces, which does not matter for R3, as DX is squared.
    st.DX = ck(st.X3Factor * st.R2 - st.Xn);
    st.DY = st.Yn;
    st.R3 = ck(std::sqrt(st.DX * st.DX + st.DY * st.DY));
    if (atInfinity) {
        // Source 3's share is added to the source 2 term, which must therefore be stored first.
        st.Eq0[k] = ck(st.Eq0[k] - st.Kq * st.q1 * st.q3 * (-1 / st.R3));
        st.Em0[k] = ck(st.Gamma * st.m1 * st.m3 * (-1 / st.R3) + st.Em0[k]);
    } else {
        st.Eq0[k] = ck(st.Eq0[k] - st.Kq * st.q1 * st.q3 * (1 / st.R03 - 1 / st.R3));
        st.Em0[k] = ck(st.Gamma * st.m1 * st.m3 * (1 / st.R03 - 1 / st.R3) + st.Em0[k]);
    }
}

}  // namespace motus
