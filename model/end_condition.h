// The end condition the user selected in the frame "Time", what it compares
// and how the end test measures the distance from source 2. Selections are
// read afresh at every call, so that a change during a run acts at once.
#pragma once

#include "trajectory_kind.h"
#include "window.h"

namespace motus {

struct State;

// In the order the end test takes the frame's options.
enum class EndCondition { None, XAboveXk, XBelowXk, YAboveYk, YBelowYk, WithinR0 };

// The option of a condition; Ctl::None for None.
constexpr Ctl endConditionOption(EndCondition c) {
    switch (c) {
        case EndCondition::XAboveXk: return Ctl::Option12;
        case EndCondition::XBelowXk: return Ctl::Option13;
        case EndCondition::YAboveYk: return Ctl::Option14;
        case EndCondition::YBelowYk: return Ctl::Option15;
        case EndCondition::WithinR0: return Ctl::Option20;
        case EndCondition::None: break;
    }
    return Ctl::None;
}

// The first selected option of the frame; None when no option is selected.
constexpr EndCondition selectedEndCondition(const Selections& s) {
    for (EndCondition c : {EndCondition::XAboveXk, EndCondition::XBelowXk, EndCondition::YAboveYk,
                           EndCondition::YBelowYk, EndCondition::WithinR0})
        if (s[index(endConditionOption(c))]) return c;
    return EndCondition::None;
}
inline EndCondition selectedEndCondition(const Window& w) { return selectedEndCondition(w.selections()); }

// The caption of its option: "X>Xk", ... "R<R2"; empty for None.
const char* endConditionCaption(EndCondition c);

// What a condition compares with its level: the coordinate x with Xk, y with
// Yk, or the distance r from source 2 with R0.
enum class EndQuantity { None, X, Y, Distance };
EndQuantity endQuantity(EndCondition c);
// Xk, Yk or R0; 0 for None.
double endLevel(EndCondition c, const State& st);

// Whether a body at (x, y), at distance r from source 2, meets the condition:
// the coordinates strictly beyond the end point's, the distance R0 itself
// counting. None is never met.
bool endConditionMet(EndCondition c, const State& st, double x, double y, double r);

// How the distance r the end test compares is measured from source 2 at
// (0, -R2), as the step's bookkeeping leaves it in R[k]: in the flat field
// the height above the plane alone; z counts in free motion in three
// dimensions. With the second source the energies take the plane distance,
// whatever the field.
struct EndDistance {
    bool heightOnly = false;
    bool withZ = false;
};
constexpr EndDistance endDistance(const Selections& s, int kind) {
    if (s[index(Ctl::Check17)]) return {};
    return {s[index(Ctl::Option5)], isKind(kind, TrajectoryKind::Free) && s[index(Ctl::Check1)]};
}

}  // namespace motus
