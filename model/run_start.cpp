// "Начать": reads and checks every input, puts the selected kind at its start
// state with its energies, draws the markers and enters the run loop.
#include <cmath>

#include "experiment.h"
#include "fault.h"
#include "field_kind.h"
#include "messages.h"
#include "number_text.h"
#include "state_layout.h"
#include "trajectory_kind.h"

namespace motus {

namespace {

double number(Window& win, Ctl field) { return toNumber(win.text(field)); }

// A typed value times 10 raised to its typed power; an underflowing power is 0.
double scaled(Window& win, Ctl field, int16 exponent) {
    const double power = ck(std::pow(10.0, exponent));
    return ck(power * number(win, field));
}

}  // namespace

void Experiment::readRunInputs() {
    // Inputs, in the order of the window's rows.
    st.ExpM = toInt16(win.text(Ctl::Text21));
    st.ExpQ = toInt16(win.text(Ctl::Text22));
    st.ExpR = toInt16(win.text(Ctl::Text23));
    st.m1 = scaled(win, Ctl::Text1, st.ExpM);
    st.q1 = scaled(win, Ctl::Text2, st.ExpQ);
    st.m2 = scaled(win, Ctl::Text11, st.ExpM);
    st.q2 = scaled(win, Ctl::Text12, st.ExpQ);
    st.R2 = scaled(win, Ctl::Text13, st.ExpR);
    st.C1 = number(win, Ctl::Text4);
    st.Kj1 = number(win, Ctl::Text5);
    st.X3Factor = number(win, Ctl::Text24);
    st.VX = number(win, Ctl::Text7);
    st.VY = number(win, Ctl::Text8);

    st.VZ5 = 0;
    if (win.checked(Ctl::Check1)) st.VZ5 = number(win, Ctl::Text17);

    st.Xn = number(win, Ctl::Text9);
    st.Yn = number(win, Ctl::Text10);
    st.Xk = number(win, Ctl::Text19);
    st.Yk = number(win, Ctl::Text20);
    st.VX3 = number(win, Ctl::Text26);
    st.VY3 = number(win, Ctl::Text27);
    st.X4 = number(win, Ctl::Text16);
    st.Kj = number(win, Ctl::Text18);
    st.Dt = number(win, Ctl::Text54);

    st.NC0 = toInt16(win.text(Ctl::Text28));
    if (st.NC0 < 1) st.NC0 = 1;

    // The typed scales are metres and units per centimetre of plot.
    st.Mx = ck(1 / number(win, Ctl::Text29));
    st.M = ck(1 / number(win, Ctl::Text3));
    st.Mt = number(win, Ctl::Text51);

    st.m3 = st.m2;
    st.q3 = st.q2;
    if (!win.checked(Ctl::Check17)) {
        st.m3 = 0;
        st.q3 = 0;
    }
}

void Experiment::placeAtStart() {
    // Every kind slot at the start point, at rest; z starts at 0.
    for (int k = 1; k <= 5; ++k) {
        st.S[slot::x(k)] = st.Xn;
        st.S[slot::y(k)] = st.Yn;
        st.S[slot::vx(k)] = 0;
        st.S[slot::vy(k)] = 0;
        st.XPrev[k] = st.Xn;
        st.YPrev[k] = st.Yn;
    }
    st.S[slot::z] = 0;
    st.S[slot::vz] = 0;
    st.Z5 = 0;
    st.Z5Prev = 0;
}

void Experiment::resetKindResults(int k) {
    // This kind's results start afresh; the other kinds keep theirs for the table.
    for (PerKind* a : {&st.Ej, &st.Ej1, &st.Ec1, &st.Eq, &st.Em, &st.IntMV, &st.ResMV, &st.IntTmU,
                       &st.ResTmU, &st.IntTpU, &st.ResTpU, &st.IntT, &st.ResT, &st.IntRS, &st.ResRS,
                       &st.IntR2, &st.ResR2, &st.TimeK, &st.D, &st.DPrev, &st.VR})
        (*a)[k] = 0;
    st.Active[k] = 1;
}

bool Experiment::prepareRun() {
    readRunInputs();

    if (-st.R2 >= st.Yn && flatField(win)) {
        runMessage(msg::kFlatBelowSource);
        return false;
    }
    if (st.Xn >= st.Xk) {
        runMessage(msg::kStartNotLeftOfEnd);
        return false;
    }

    placeAtStart();

    ComputeGuideGeometry();

    st.KFq = 0;
    st.KFm = 0;
    startDistanceAndReferenceForces();

    if (ck(st.Yn / st.R2) + 1 <= 0.01 && fieldLaw(win) == FieldLaw::Constant) {
        runMessage(msg::kConstBelowSource);
        return false;
    }

    startForces();

    st.NC = 1;
    st.T = 0;
    st.R0 = st.R2;
    st.R03 = st.R2;
    st.X3 = ck(st.X3Factor * st.R2);
    st.Y3 = 0;
    st.X3Old = st.X3;
    st.Y3Old = st.Y3;

    st.TrajKind = static_cast<int16>(trajectoryKind(win));

    const int k = st.TrajKind;
    resetKindResults(k);

    setUpKind();
    startSpeed();
    initialPotentialEnergies();

    if (win.checked(Ctl::Check17)) {
        // The second source pulls by the inverse square; source 2 must too.
        if (flatField(win) || fieldLaw(win) != FieldLaw::InverseSquare) {
            st.Msg = msg::kSecondSourceLaw;
            runMessage(st.Msg);
            return false;
        }
        twoSourceEnergies();
    }

    st.E0[k] = ck(((st.Ev0 + st.Em0[k]) + st.Eq0[k]) + st.Ec1[k]);
    win.setNumber(Ctl::Text30, st.R0);

    if (plots_) plots_->drawMarkers();
    return true;
}

void Experiment::Command1Click() {
    // In the deepest loop a start would reset the run it cannot enter.
    if (refusedAtMaxRunDepth()) return;
    beginRunCommand(false);
    bool ready = false;
    startingRun_ = true;
    try {
        ready = prepareRun();
    } catch (const Fault&) {
        startingRun_ = false;
        win.badInput();
        st.lastOutcome.message = msg::kBadInput;
    }
    startingRun_ = false;
    if (!ready) {
        st.lastOutcome.end = RunEnd::Failed;
        return;
    }
    if (events_) events_->runStarted();
    st.StopFlag = 0;
    arrivedAt_ = EndCondition::None;
    RunSolver();
}

}  // namespace motus
