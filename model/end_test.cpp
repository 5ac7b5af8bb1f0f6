// After the bookkeeping of a step: the first time the running kind meets the
// chosen end condition, its travel time is recorded and its six integrals are
// frozen for the results table. The time is the end of that step; there is no
// interpolation back to the crossing.
#include "experiment.h"

namespace motus {

void Experiment::endTest() {
    const int k = st.TrajKind;
    if (st.TimeK[k] > 0) return;

    bool arrived = false;
    if (win.selected(Ctl::Option12))
        arrived = st.Xcur[k] > st.Xk;
    else if (win.selected(Ctl::Option13))
        arrived = st.Xcur[k] < st.Xk;
    else if (win.selected(Ctl::Option14))
        arrived = st.Ycur[k] > st.Yk;
    else if (win.selected(Ctl::Option15))
        arrived = st.Ycur[k] < st.Yk;
    else if (win.selected(Ctl::Option20))
        arrived = st.R[k] <= st.R0;  // the caption says "<", the distance R0 itself counts
    if (!arrived) return;

    st.TimeK[k] = st.StageTime;
    st.ResMV[k] = st.IntMV[k];
    st.ResTmU[k] = st.IntTmU[k];
    st.ResTpU[k] = st.IntTpU[k];
    st.ResT[k] = st.IntT[k];
    st.ResRS[k] = st.IntRS[k];
    st.ResR2[k] = st.IntR2[k];
    if (win.checked(Ctl::Check16)) st.StopFlag = 1;
}

}  // namespace motus
