// After every step: the running kind's state, forces and energies, the time,
// and the whole table of travel times and frozen integrals of kinds 1, 4, 5.
#include "experiment.h"

namespace motus {

void Experiment::writeReadouts() {
    Window& w = win;
    const State& s = st;
    const int k = s.TrajKind;
    w.setNumber(Ctl::Text31, s.Xcur[k]);
    w.setNumber(Ctl::Text41, s.Ycur[k]);
    w.setNumber(Ctl::Text40, s.Z5);
    w.setNumber(Ctl::Text32, s.VXcur[k]);
    w.setNumber(Ctl::Text42, s.VYcur[k]);
    w.setNumber(Ctl::Text50, s.VZ5);
    w.setNumber(Ctl::Text33, s.FXk[k]);
    w.setNumber(Ctl::Text43, s.FYk[k]);
    w.setNumber(Ctl::Text25, s.FZ);
    w.setNumber(Ctl::Text34, s.RXk[k]);
    w.setNumber(Ctl::Text44, s.RYk[k]);
    w.setNumber(Ctl::Text38, s.Ej1[k]);
    w.setNumber(Ctl::Text35, s.Fm[k]);
    w.setNumber(Ctl::Text45, s.Fq[k]);
    w.setNumber(Ctl::Text37, s.Ec1[k]);
    w.setNumber(Ctl::Text36, s.Em[k]);
    w.setNumber(Ctl::Text46, s.Eq[k]);
    w.setNumber(Ctl::Text47, s.Ev[k]);
    w.setNumber(Ctl::Text39, s.E0[k]);
    w.setNumber(Ctl::Text48, s.Ej[k]);
    w.setNumber(Ctl::Text49, s.E[k]);
    w.setNumber(Ctl::Text60, s.StageTime);

    // The results table: one column per quantity, rows of kinds 1, 4, 5.
    const auto column = [&w](const PerKind& values, Ctl row1, Ctl row4, Ctl row5) {
        w.setNumber(row1, values[1]);
        w.setNumber(row4, values[4]);
        w.setNumber(row5, values[5]);
    };
    column(s.TimeK, Ctl::Text61, Ctl::Text64, Ctl::Text65);
    column(s.ResMV, Ctl::Text66, Ctl::Text69, Ctl::Text70);
    column(s.ResTmU, Ctl::Text71, Ctl::Text74, Ctl::Text75);
    column(s.ResT, Ctl::Text76, Ctl::Text79, Ctl::Text80);
    column(s.ResTpU, Ctl::Text81, Ctl::Text84, Ctl::Text85);
    column(s.ResRS, Ctl::Text86, Ctl::Text89, Ctl::Text90);
    column(s.ResR2, Ctl::Text91, Ctl::Text94, Ctl::Text95);
}

}  // namespace motus
