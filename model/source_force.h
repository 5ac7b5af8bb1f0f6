// The direction of a source's pull on body 1.
#pragma once

#include <cmath>

#include "fault.h"
#include "state.h"

namespace motus {

// The components of the force fm + fq (positive = attraction) on a body offset
// by (DX, DY) from its source, so that an attraction points at the source.
// Ang, the angle of the line source-body with the x axis in 0 ... Pi/2, is
// stored before the magnitudes are summed, as the sum may overflow. The
// quotient is checked itself: atan of an infinite quotient would hide the fault.
inline void towardSource(State& st, double fm, double fq, double& fx, double& fy) {
    st.Ang = st.DX == 0 ? st.Pi / 2 : std::fabs(std::atan(ck(st.DY / st.DX)));
    const double f = ck(fm + fq);
    fx = ck(-f * std::cos(st.Ang));
    if (st.DX < 0) fx = -fx;
    fy = ck(-f * std::sin(st.Ang));
    if (st.DY < 0) fy = -fy;
}

}  // namespace motus
