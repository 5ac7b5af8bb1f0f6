// The warnings of a run: where the set-up spoils the comparison of the
// trajectory kinds, or the run's numbers stop meaning what they say. They
// are told, never in the way: they change nothing a run computes.
//
// Plain functions of a State, for any caller: the window's run, the driver,
// or a run of the accuracy estimate. Each returns the texts to show (in
// Russian, with the decimal separator given), empty when all is well.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/experiment.h"

namespace motus {

// The launch's angle to the guide, where a launch counts as along it.
inline constexpr double kLaunchAngleLimitDegrees = 1;
// omega * Dt of the contact beyond which its oscillation is not resolved,
// and the classical Runge-Kutta method's limit of stability, 2 * sqrt(2).
inline constexpr double kContactResolvedLimit = 0.3;
inline constexpr double kContactStableLimit = 2.8284271247461903;
// |E - E0| beyond this share of |E0| breaks the energy balance.
inline constexpr double kEnergyBalanceLimit = 0.05;
// An end condition met farther than this share of the start-to-end distance
// from the end point, besides one step's travel, is met far from it: on the
// preset's 12 300 km, 123 km, so that a free flight launched along a guide
// (627 km off) is told, and a row is never a path to another point unsaid.
inline constexpr double kEndFarShare = 0.01;

// Right after a run start (Experiment::prepareRun), before the first step:
// for a guide kind (TrajKind 1 or 4), the angle between the start velocity
// (S(k+10), S(k+15)) and the guide's start tangent guideStartDirection(st,
// k, end) with the share sin^2 of the start kinetic energy that goes into
// the contact, when the velocity is off the guide's line by more than
// kLaunchAngleLimitDegrees, or along it but away from the end point; and omega * Dt of the
// contact, omega = sqrt(C1 / m1) (the contact force C1 * D acts on m1),
// above kContactResolvedLimit, "неустойчиво" above kContactStableLimit.
// Reads TrajKind, S, Dt, C1, m1 and the guide geometry. Free motion has none.
std::vector<std::string> startWarnings(const State& st, EndCondition end, char decimalSeparator);

// When the running kind has just met the end condition end (TimeK(k) set in
// this step, Xcur(k), Ycur(k) the step's end): the condition met farther
// than kEndFarShare of the distance from (Xn, Yn) to (Xk, Yk), plus V(k) *
// Dt, from the end point. None for "R<R2" and for no condition.
std::optional<std::string> endFarWarning(const State& st, EndCondition end, char decimalSeparator);

// At any step end of a run: the balance E(k) of the running kind off its
// start energy E0(k) by more than kEnergyBalanceLimit of |E0(k)|, at the
// time StageTime. None while E0(k) is 0.
std::optional<std::string> energyWarning(const State& st, char decimalSeparator);

// The warnings of one run as they are raised, for whoever runs it: the
// start's, the end point's, and the first break of the energy balance.
// Each call returns how many warnings there were before it, so that the
// caller can tell the new ones.
class RunWarnings {
public:
    // Right after a run start: the last run's warnings are dropped.
    std::size_t started(const State& st, EndCondition end, char decimalSeparator);
    // When the running kind has just met its end condition.
    std::size_t arrived(const State& st, EndCondition end, char decimalSeparator);
    // At a step end: the energy balance, until once found broken in a run.
    std::size_t stepDone(const State& st, char decimalSeparator);
    // After a plotting call: a plot whose scale could not take its points
    // (st.lastOutcome), named once in a run with the scale to change.
    std::size_t plotted(const State& st);
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
    bool watching_ = false;  // a run was started and its balance not yet found broken
    bool trajectoryOffScale_ = false;
    bool oscillogramOffScale_ = false;
};

// A number to about three significant digits, as a warning shows it:
// "1,58", "0,0949", "1,2E+07".
std::string roughNumber(double v, char decimalSeparator);

}  // namespace motus
