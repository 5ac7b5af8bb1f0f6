// After the bookkeeping of a step: the first time the running kind meets the
// chosen end condition, its travel time is recorded and its six integrals are
// frozen for the results table. The time is the end of that step; there is no
// interpolation back to the crossing.
#include "experiment.h"
#include "readout_table.h"

namespace motus {

const char* endConditionCaption(EndCondition c) {
    switch (c) {
        case EndCondition::XAboveXk: return "X>Xk";
        case EndCondition::XBelowXk: return "X<Xk";
        case EndCondition::YAboveYk: return "Y>Yk";
        case EndCondition::YBelowYk: return "Y<Yk";
        case EndCondition::WithinR0: return "R<R2";
        case EndCondition::None: break;
    }
    return "";
}

EndQuantity endQuantity(EndCondition c) {
    switch (c) {
        case EndCondition::XAboveXk:
        case EndCondition::XBelowXk: return EndQuantity::X;
        case EndCondition::YAboveYk:
        case EndCondition::YBelowYk: return EndQuantity::Y;
        case EndCondition::WithinR0: return EndQuantity::Distance;
        case EndCondition::None: break;
    }
    return EndQuantity::None;
}

double endLevel(EndCondition c, const State& st) {
    switch (endQuantity(c)) {
        case EndQuantity::X: return st.Xk;
        case EndQuantity::Y: return st.Yk;
        case EndQuantity::Distance: return st.R0;
        case EndQuantity::None: break;
    }
    return 0;
}

bool endConditionMet(EndCondition c, const State& st, double x, double y, double r) {
    switch (c) {
        case EndCondition::XAboveXk: return x > st.Xk;
        case EndCondition::XBelowXk: return x < st.Xk;
        case EndCondition::YAboveYk: return y > st.Yk;
        case EndCondition::YBelowYk: return y < st.Yk;
        case EndCondition::WithinR0: return r <= st.R0;  // the caption says "<", the distance R0 itself counts
        case EndCondition::None: break;
    }
    return false;
}

void Experiment::endTest() {
    const int k = st.TrajKind;
    if (st.TimeK[k] > 0) return;

    const EndCondition condition = selectedEndCondition(win);
    if (!endConditionMet(condition, st, st.Xcur[k], st.Ycur[k], st.R[k])) return;

    // The travel time and every integral as it stands now, each the frozen
    // member of its column of the results table.
    st.TimeK[k] = st.StageTime;
    for (const ResultColumn& c : kResultColumns)
        if (c.running) (st.*c.frozen)[k] = (st.*c.running)[k];
    if (win.checked(Ctl::Check16)) {
        st.StopFlag = 1;
        arrivedAt_ = condition;
    }
    if (events_) events_->arrived();
}

}  // namespace motus
