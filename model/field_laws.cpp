// The right-hand side of the equations of motion: the field of source 2 in
// its ten kinds, the second source, the z split of free motion, the medium
// drag and the assembly of the derivatives.
#include <cmath>

#include "experiment.h"
#include "fault.h"
#include "field_kind.h"
#include "source_force.h"
#include "state_layout.h"
#include "trajectory_kind.h"

namespace motus {

double Experiment::fieldLawFq(double r) const {
    switch (fieldLaw(win)) {
        case FieldLaw::Constant: return st.FqR2;
        case FieldLaw::Power1Rising: return ck(st.KFq * r);
        case FieldLaw::Power1Falling: return ck(st.KFq / r);
        case FieldLaw::Power2Rising: return ck(st.KFq * r * r);
        case FieldLaw::InverseSquare: break;
    }
    // Coulomb's law: like charges (q1*q2 > 0) give a negative, repelling force.
    return ck(-st.Kq * st.q1 * st.q2 / r / r);
}

double Experiment::fieldLawFm(double r) const {
    switch (fieldLaw(win)) {
        case FieldLaw::Constant: return st.FmR2;
        case FieldLaw::Power1Rising: return ck(st.KFm * r);
        case FieldLaw::Power1Falling: return ck(st.KFm / r);
        case FieldLaw::Power2Rising: return ck(st.KFm * r * r);
        case FieldLaw::InverseSquare: break;
    }
    return ck(st.m1 * st.m2 * st.Gamma / r / r);
}

// Source 2 sits at (0, -R2); the flat field acts from the plane y = -R2, so
// only the height above it counts.
void Experiment::sourceTwoForce(int k) {
    st.DY = ck(st.Ycur[k] + st.R2);
    st.DX = st.Xcur[k];
    if (flatField(win)) st.DX = 0;
    st.R[k] = ck(std::sqrt(ck(st.DX * st.DX + st.DY * st.DY)));
    st.Fq[k] = fieldLawFq(st.R[k]);
    st.Fm[k] = fieldLawFm(st.R[k]);
    towardSource(st, st.Fm[k], st.Fq[k], st.FXk[k], st.FYk[k]);
}

// Source 3 has the mass and charge of source 2 and always the inverse-square
// law; its magnitudes replace those of source 2 in Fq, Fm.
void Experiment::secondSourceForce(int k) {
    st.DX = ck(st.Xcur[k] - st.X3);
    st.DY = ck(st.Ycur[k] - st.Y3);
    st.R3 = ck(std::sqrt(ck(st.DX * st.DX + st.DY * st.DY)));
    st.Fq[k] = ck(-st.Kq * st.q1 * st.q2 / st.R3 / st.R3);
    st.Fm[k] = ck(st.m1 * st.m2 * st.Gamma / st.R3 / st.R3);
    towardSource(st, st.Fm[k], st.Fq[k], st.FXs, st.FYs);
    st.FXk[k] = ck(st.FXk[k] + st.FXs);
    st.FYk[k] = ck(st.FYk[k] + st.FYs);
}

void Experiment::freeBody() {
    const bool threeD = win.checked(Ctl::Check1);
    st.DX = st.Xcur[5];
    st.DY = ck(st.Ycur[5] + st.R2);
    if (flatField(win)) st.DX = 0;
    st.R3 = ck(std::sqrt(ck(st.DX * st.DX + st.DY * st.DY)));
    st.R[5] = st.R3;
    if (threeD) st.R[5] = ck(std::sqrt(ck(st.R3 * st.R3 + st.Z5 * st.Z5)));
    st.Fq[5] = fieldLawFq(st.R[5]);
    st.Fm[5] = fieldLawFm(st.R[5]);
    if (threeD) {
        // Split off the z part at the elevation angle; the rest acts in the plane.
        st.Ang = st.R3 == 0 ? st.Pi / 2 : std::fabs(std::atan(ck(st.Z5 / st.R3)));
        st.FZ = ck(-ck(st.Fm[5] + st.Fq[5]) * std::sin(st.Ang));
        if (st.Z5 < 0) st.FZ = -st.FZ;
        st.Fm[5] = ck(std::cos(st.Ang) * st.Fm[5]);
        st.Fq[5] = ck(std::cos(st.Ang) * st.Fq[5]);
    }
    towardSource(st, st.Fm[5], st.Fq[5], st.FXs, st.FYs);
    st.RXk[5] = 0;
    st.RYk[5] = 0;
    st.FXk[5] = st.FXs;
    st.FYk[5] = st.FYs;
    if (win.checked(Ctl::Check17)) secondSourceForce(5);
}

void Experiment::Diffur1() {
    try {
        const bool flat = flatField(win);
        for (int k = 1; k <= 5; ++k) {
            st.Xcur[k] = st.S[slot::x(k)];
            st.Ycur[k] = st.S[slot::y(k)];
            st.VXcur[k] = st.S[slot::vx(k)];
            st.VYcur[k] = st.S[slot::vy(k)];
            st.FXk[k] = 0;
            st.FYk[k] = 0;
            st.FZ = 0;
            // In a flat field a body that reaches the plane of source 2 stays
            // there at rest; the copies above keep the state it arrived with.
            if (flat && ck(-0.99 * st.R2) >= st.Ycur[k]) {
                st.S[slot::y(k)] = -st.R2;
                st.S[slot::vx(k)] = 0;
                st.S[slot::vy(k)] = 0;
                st.Active[k] = 0;
            }
        }
        if (win.checked(Ctl::Check1)) {
            st.Z5 = st.S[slot::z];
            st.VZ5 = st.S[slot::vz];
        }
        if (win.selected(kindOption(1)) && st.Active[1] != 0) straightGuide();
        if (win.selected(kindOption(4)) && st.Active[4] != 0) arcGuide();
        if (win.selected(kindOption(5)) && st.Active[5] != 0) freeBody();

        // The positions change with the velocities, z with vz among them.
        for (int k = 1; k <= 5; ++k) {
            st.dS[slot::x(k)] = st.S[slot::vx(k)];
            st.dS[slot::y(k)] = st.S[slot::vy(k)];
        }
        for (int k = 1; k <= 5; ++k) {
            st.dS[slot::vx(k)] = ck((st.FXk[k] + st.RXk[k] - st.Kj * st.VXcur[k]) / st.m1);
            st.dS[slot::vy(k)] = ck((st.FYk[k] + st.RYk[k] - st.Kj * st.VYcur[k]) / st.m1);
        }
        if (win.checked(Ctl::Check1)) st.dS[slot::vz] = ck((st.FZ - st.Kj * st.VZ5) / st.m1);
    } catch (const Fault&) {
        // The loop shows the message once the step is done.
        st.StopFlag = 1;
        solveFailed_ = true;
    }
}

}  // namespace motus
