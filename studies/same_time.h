// The same travel time: the start speed at which a body on a guide, launched
// along it from the form's start point, reaches the end point in the free
// path's time. The time falls as the start speed grows (on a rigid guide the
// speed at every point grows with the start speed), so the speed is
// bracketed and then found by false position, each trial one run.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include "studies/accuracy.h"
#include "studies/principles.h"

namespace motus {

// The travel time well inside 1E-6 s of the free path's.
inline constexpr double kTimeTolerance = 1e-8;
// Within this share of the target, the difference between the times at
// two steps hardly changes with the speed (on the preset, by at most
// 3E-10 s of a difference of 4E-9 to 2.4E-8 s).
inline constexpr double kNear = 1e-3;

// The form's inputs for the row's guide at the start speed (the form's when
// none); false, the row Failed with the reason, when it cannot be built.
bool guideAt(const FormInputs& form, PrincipleRow& row, std::optional<double> speed, FormInputs& out);

// What the runs of one guide's search share: the family's form, its end
// point and start-to-end distance, the stop request and the family's slots.
struct GuideRuns {
    const FormInputs& form;
    std::stop_token stop;
    RunSlots& slots;
    double xk = 0, yk = 0;
    double chord = 0;
};

// The travel time at the crossing of one run of the guide with the start
// speed v at the step h; infinite when the body does not reach the end
// point in twice the target time. Its chain waits for it: it goes in the
// slots' line at the chain's rank. ok false: the run was stopped, or the
// guide could not be built (the row Failed).
double travelTime(const GuideRuns& runs, PrincipleRow& row, double v, double h, double target, double rank,
                  bool& ok);

// The form's step, halved until the contact's oscillation is resolved
// (omega dt at most 0,3, omega = sqrt(C1 / m1)): beyond it a run may blow
// up and "arrive" at any time. It does not wait for the step choice.
double coarseStep(const FormInputs& in);

// A speed tried and its time less the target's.
struct TriedSpeed {
    double speed = 0, f = 0;
};
// The root found: its speed, its f, and the slope of f there from the last
// two speeds tried.
struct SpeedRoot {
    double speed = 0, f = 0, slope = 0;
};

// The speed near start whose travel time at the step h is the target's, by
// bracketing: bisection while an end is infinite, then false position with
// the Illinois weight. Empty, the row Unreachable, when none is (or, with
// ok false, when a run was stopped or the guide failed). near is told the
// first speed tried whose time is within kNear of the target's.
std::optional<SpeedRoot> rootSpeed(const GuideRuns& runs, PrincipleRow& row, double h, double start, double target,
                                   double rank, bool& ok, const std::function<void(const TriedSpeed&)>& near);

}  // namespace motus
