// The potential energy of body 1 as a function of its position and time in
// the field the user selected: source 2 by any of the ten field kinds, the
// second source moving at its velocity, z for free motion; with its gradient
// and its matrix of second derivatives, for the variations of a path.
#pragma once

#include <array>

#include "controls.h"
#include "field_kind.h"

namespace motus {

struct State;

// The charge (eq) and mass (em) potential energies, J, written one after the
// other as they are formed, so that a fault leaves those already written.
// The run loop's energy account and the potential below both take them from
// here.
//
// Source 2 at distance r by the closed forms, zero at R2 or, for the inverse
// square, at infinity when so chosen; the 1/R law (which the run loop sums
// by the trapezoid rule) by its exact integral KF ln(r / R2).
void closedFormEnergies(const State& st, FieldLaw law, bool zeroAtInfinity, double r, double& eq, double& em);
// With the second source: source 2 by the inverse distance about R0 (or
// infinity), then source 3's term at distance r3 about R03 added.
void sourceTwoInverseDistance(const State& st, bool zeroAtInfinity, double r, double& eq, double& em);
void addSourceThree(const State& st, bool zeroAtInfinity, double r3, double& eq, double& em);

// The selections the field depends on.
struct FieldSelection {
    FieldLaw law = FieldLaw::InverseSquare;
    bool flat = false;            // only the height above y = -R2 counts
    bool zeroAtInfinity = false;
    bool secondSource = false;
    bool threeD = false;          // z counts in the distance from source 2
};
FieldSelection fieldSelection(const Selections& s);

// U = Eq + Em at (x, y, z) at time t, with its gradient and second
// derivatives (index 0, 1, 2 = x, y, z). The state holds the values the run
// start derived (FqR2, KFq, R0, source 3's start and velocity). Source 3
// moves on a straight line: (X3 + VX3 t, Y3 + VY3 t), its distance in the
// plane. The 1/R law's energy is its exact integral KF ln(r / R2). Throws a
// Fault where the field is singular (a source's centre) or overflows.
struct PotentialAt {
    double u = 0;
    std::array<double, 3> grad{};
    std::array<std::array<double, 3>, 3> hess{};
};
double potentialEnergy(const State& st, const FieldSelection& f, double x, double y, double z, double t);
PotentialAt potentialAt(const State& st, const FieldSelection& f, double x, double y, double z, double t);

}  // namespace motus
