#include "potential.h"

#include <cmath>

#include "fault.h"
#include "state.h"

namespace motus {

void closedFormEnergies(const State& st, FieldLaw law, bool zeroAtInfinity, double r, double& eq, double& em) {
    switch (law) {
        case FieldLaw::Constant:
            eq = ck((r - st.R2) * st.FqR2);
            em = ck((r - st.R2) * st.FmR2);
            break;
        case FieldLaw::Power2Rising:
            eq = ck((r * r * r - st.R2 * st.R2 * st.R2) * st.KFq / 3);
            em = ck((r * r * r - st.R2 * st.R2 * st.R2) * st.KFm / 3);
            break;
        case FieldLaw::InverseSquare:
            // The terms about R2 are formed, and can overflow, also when the
            // zero level at infinity then replaces them.
            eq = ck(-st.Kq * st.q1 * st.q2 * ck(1 / st.R2 - 1 / r));
            em = ck(st.Gamma * st.m1 * st.m2 * ck(1 / st.R2 - 1 / r));
            if (zeroAtInfinity) {
                eq = ck(-st.Kq * st.q1 * st.q2 * (-1 / r));
                em = ck(st.Gamma * st.m1 * st.m2 * (-1 / r));
            }
            break;
        case FieldLaw::Power1Rising:
            eq = ck((r * r - st.R2 * st.R2) * st.KFq / 2);
            em = ck((r * r - st.R2 * st.R2) * st.KFm / 2);
            break;
        case FieldLaw::Power1Falling:
            // The exact integral of KF / r from R2; the run loop sums it instead.
            eq = ck(st.KFq * ck(std::log(ck(r / st.R2))));
            em = ck(st.KFm * ck(std::log(ck(r / st.R2))));
            break;
    }
}

void sourceTwoInverseDistance(const State& st, bool atInfinity, double r, double& eq, double& em) {
    const double inv = ck(1 / r);
    // The terms about R0 are formed, and can overflow, also when the zero
    // level at infinity then replaces them.
    eq = ck(-st.Kq * st.q1 * st.q2 * (1 / st.R0 - inv));
    em = ck(st.Gamma * st.m1 * st.m2 * (1 / st.R0 - inv));
    if (atInfinity) {
        eq = ck(-st.Kq * st.q1 * st.q2 * (-inv));
        em = ck(st.Gamma * st.m1 * st.m2 * (-inv));
    }
}

void addSourceThree(const State& st, bool atInfinity, double r3, double& eq, double& em) {
    const double inv3 = ck(1 / r3);
    if (atInfinity) {
        eq = ck(eq - st.Kq * st.q1 * st.q3 * (-inv3));
        em = ck(st.Gamma * st.m1 * st.m3 * (-inv3) + em);
    } else {
        eq = ck(eq - st.Kq * st.q1 * st.q3 * (1 / st.R03 - inv3));
        em = ck(st.Gamma * st.m1 * st.m3 * (1 / st.R03 - inv3) + em);
    }
}

FieldSelection fieldSelection(const Selections& s) {
    FieldSelection f;
    if (s[index(Ctl::Option16)])
        f.law = FieldLaw::Constant;
    else {
        const bool falling = s[index(Ctl::Option19)];
        if (s[index(Ctl::Option10)])
            f.law = falling ? FieldLaw::Power1Falling : FieldLaw::Power1Rising;
        else
            f.law = falling ? FieldLaw::InverseSquare : FieldLaw::Power2Rising;
    }
    f.flat = s[index(Ctl::Option5)];
    f.zeroAtInfinity = s[index(Ctl::Option3)];
    f.secondSource = s[index(Ctl::Check17)];
    f.threeD = s[index(Ctl::Check1)];
    return f;
}

namespace {

// The pull F(r) towards source 2 (Fq + Fm, positive = attraction) is dU/dr;
// its derivative is d2U/dr2.
struct Radial {
    double f = 0, df = 0;
};

Radial sourceTwoRadial(const State& st, FieldLaw law, double r) {
    const double kf = st.KFq + st.KFm;
    switch (law) {
        case FieldLaw::Constant: return {st.FqR2 + st.FmR2, 0};
        case FieldLaw::Power1Rising: return {kf * r, kf};
        case FieldLaw::Power1Falling: return {kf / r, -kf / (r * r)};
        case FieldLaw::Power2Rising: return {kf * r * r, 2 * kf * r};
        case FieldLaw::InverseSquare: break;
    }
    const double c = -st.Kq * st.q1 * st.q2 + st.m1 * st.m2 * st.Gamma;
    return {c / (r * r), -2 * c / (r * r * r)};
}

// Adds a central potential's gradient and second derivatives about a centre
// to p, over the coordinates d counts (the offsets d, distance r > 0):
// grad = F d/r, hess = F' d d^T / r^2 + (F / r) (I - d d^T / r^2) on them.
void addCentral(PotentialAt& p, const std::array<double, 3>& d, const std::array<bool, 3>& counts, double r, Radial rad) {
    for (int i = 0; i < 3; ++i) {
        if (!counts[i]) continue;
        p.grad[i] += rad.f * d[i] / r;
        for (int j = 0; j < 3; ++j) {
            if (!counts[j]) continue;
            const double dd = d[i] * d[j] / (r * r);
            p.hess[i][j] += rad.df * dd + rad.f / r * ((i == j ? 1.0 : 0.0) - dd);
        }
    }
}

}  // namespace

double potentialEnergy(const State& st, const FieldSelection& f, double x, double y, double z, double t) {
    const double dx = f.flat ? 0.0 : x, dy = y + st.R2, dz = f.threeD ? z : 0.0;
    const double r = ck(std::sqrt(dx * dx + dy * dy + dz * dz));
    double eq = 0, em = 0;
    if (f.secondSource) {
        const double x3 = st.X3 + st.VX3 * t, y3 = st.Y3 + st.VY3 * t;
        sourceTwoInverseDistance(st, f.zeroAtInfinity, r, eq, em);
        addSourceThree(st, f.zeroAtInfinity, ck(std::hypot(x - x3, y - y3)), eq, em);
    } else {
        closedFormEnergies(st, f.law, f.zeroAtInfinity, r, eq, em);
    }
    return ck(eq + em);
}

PotentialAt potentialAt(const State& st, const FieldSelection& f, double x, double y, double z, double t) {
    PotentialAt p;
    p.u = potentialEnergy(st, f, x, y, z, t);
    const std::array<double, 3> d{f.flat ? 0.0 : x, y + st.R2, f.threeD ? z : 0.0};
    const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const std::array<bool, 3> counts{!f.flat, true, f.threeD};
    const FieldLaw law = f.secondSource ? FieldLaw::InverseSquare : f.law;
    addCentral(p, d, counts, r, sourceTwoRadial(st, law, r));
    if (f.secondSource) {
        const double x3 = st.X3 + st.VX3 * t, y3 = st.Y3 + st.VY3 * t;
        const std::array<double, 3> d3{x - x3, y - y3, 0.0};
        const double r3 = std::hypot(d3[0], d3[1]);
        const double c = -st.Kq * st.q1 * st.q3 + st.m1 * st.m3 * st.Gamma;
        addCentral(p, d3, {true, true, false}, r3, {c / (r3 * r3), -2 * c / (r3 * r3 * r3)});
    }
    for (double g : p.grad) ck(g);
    for (const auto& row : p.hess)
        for (double h : row) ck(h);
    return p;
}

}  // namespace motus
