// The exact two-body orbit of a free body about source 2, for tests that
// check the program's flight against it.
#pragma once

#include <cmath>

#include "model/state.h"

namespace motus {

using Real = long double;

// The two-body orbit about source 2 by Lagrange's f and g with the eccentric
// anomaly difference from Kepler's equation; positions relative to the source.
struct KeplerOrbit {
    Real mu, x0, y0, vx0, vy0, r0, a, n, c1, c2;

    KeplerOrbit(Real mu_, Real x, Real y, Real vx, Real vy) : mu(mu_), x0(x), y0(y), vx0(vx), vy0(vy) {
        r0 = std::sqrt(x * x + y * y);
        const Real v2 = vx * vx + vy * vy;
        a = 1 / (2 / r0 - v2 / mu);  // positive: the orbit is an ellipse
        n = std::sqrt(mu / (a * a * a));
        c1 = 1 - r0 / a;
        c2 = (x * vx + y * vy) / std::sqrt(mu * a);
    }

    // n t = dE - c1 sin dE + c2 (1 - cos dE)
    Real anomaly(Real t) const {
        Real dE = n * t;
        for (int i = 0; i < 50; ++i) {
            const Real f = dE - c1 * std::sin(dE) + c2 * (1 - std::cos(dE)) - n * t;
            const Real fp = 1 - c1 * std::cos(dE) + c2 * std::sin(dE);
            dE -= f / fp;
            if (std::fabs(f) < 1e-18L) break;
        }
        return dE;
    }

    void position(Real t, Real& x, Real& y) const {
        const Real dE = anomaly(t);
        const Real f = 1 - a / r0 * (1 - std::cos(dE));
        const Real g = t - (dE - std::sin(dE)) / n;
        x = f * x0 + g * vx0;
        y = f * y0 + g * vy0;
    }

    // The squared speed at time t, by the vis-viva equation.
    Real speed2(Real t) const {
        Real x, y;
        position(t, x, y);
        return mu * (2 / std::sqrt(x * x + y * y) - 1 / a);
    }

    // The first time y falls below the level, to 1E-9 s; 0 if not within
    // 20 000 s.
    Real firstBelow(Real level) const {
        Real lo = 0, hi = 0, x, y;
        for (Real t = 1; hi == 0; t += 1) {
            position(t, x, y);
            if (y < level) {
                lo = t - 1;
                hi = t;
            }
            if (t > 20000) return 0;
        }
        while (hi - lo > 1e-9L) {
            const Real mid = (lo + hi) / 2;
            position(mid, x, y);
            (y < level ? hi : lo) = mid;
        }
        return hi;
    }
};

// The orbit of the start values as run start stores them, with the force the
// program applies: (Gamma m1 m2 - Kq q1 q2) / r^2.
inline KeplerOrbit orbitOf(const State& s) {
    const Real mu = (Real(s.Gamma) * s.m1 * s.m2 - Real(s.Kq) * s.q1 * s.q2) / s.m1;
    return KeplerOrbit(mu, s.Xn, Real(s.Yn) + s.R2, s.VX, s.VY);
}

}  // namespace motus
