// After every step: the running kind's state, forces and energies, the time,
// and the whole table of travel times and frozen integrals of kinds 1, 4, 5.
#include "experiment.h"

namespace motus {

void Experiment::writeReadouts() {
    const int k = st.TrajKind;
    win.setNumber(Ctl::Text31, st.Xcur[k]);
    win.setNumber(Ctl::Text41, st.Ycur[k]);
    win.setNumber(Ctl::Text40, st.Z5);
    win.setNumber(Ctl::Text32, st.VXcur[k]);
    win.setNumber(Ctl::Text42, st.VYcur[k]);
    win.setNumber(Ctl::Text50, st.VZ5);
    win.setNumber(Ctl::Text33, st.FXk[k]);
    win.setNumber(Ctl::Text43, st.FYk[k]);
    win.setNumber(Ctl::Text25, st.FZ);
    win.setNumber(Ctl::Text34, st.RXk[k]);
    win.setNumber(Ctl::Text44, st.RYk[k]);
    win.setNumber(Ctl::Text38, st.Ej1[k]);
    win.setNumber(Ctl::Text35, st.Fm[k]);
    win.setNumber(Ctl::Text45, st.Fq[k]);
    win.setNumber(Ctl::Text37, st.Ec1[k]);
    win.setNumber(Ctl::Text36, st.Em[k]);
    win.setNumber(Ctl::Text46, st.Eq[k]);
    win.setNumber(Ctl::Text47, st.Ev[k]);
    win.setNumber(Ctl::Text39, st.E0[k]);
    win.setNumber(Ctl::Text48, st.Ej[k]);
    win.setNumber(Ctl::Text49, st.E[k]);
    win.setNumber(Ctl::Text60, st.StageTime);

    struct Column {
        const PerKind& values;
        Ctl row1, row4, row5;
    };
    const Column table[] = {
        {st.TimeK, Ctl::Text61, Ctl::Text64, Ctl::Text65},
        {st.ResMV, Ctl::Text66, Ctl::Text69, Ctl::Text70},
        {st.ResTmU, Ctl::Text71, Ctl::Text74, Ctl::Text75},
        {st.ResT, Ctl::Text76, Ctl::Text79, Ctl::Text80},
        {st.ResTpU, Ctl::Text81, Ctl::Text84, Ctl::Text85},
        {st.ResRS, Ctl::Text86, Ctl::Text89, Ctl::Text90},
        {st.ResR2, Ctl::Text91, Ctl::Text94, Ctl::Text95},
    };
    for (const Column& c : table) {
        win.setNumber(c.row1, c.values[1]);
        win.setNumber(c.row4, c.values[4]);
        win.setNumber(c.row5, c.values[5]);
    }
}

}  // namespace motus
