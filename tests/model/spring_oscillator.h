// A test problem with an exact solution: the "var" law of power 1 with sign
// "+" pulls with KFm*R towards the source, an isotropic linear spring. With
// m1 = 1 kg and KFm = 4 N/m the free body circles (0, -R2) at omega = 2 rad/s
// with the energy (v^2 + omega^2 r^2) / 2 per kilogram.
#pragma once

#include "model/state.h"
#include "model/window.h"

namespace motus::testing {

constexpr double kOmega = 2;
constexpr double kX0 = 3, kY0 = 4, kVX0 = -2, kVY0 = 1;  // offset from the source and velocity

// The free body at its start on the spring, as a run start would leave it:
// the law selected in the window, free motion, one source, two coordinates,
// plotting every step, running on past the end condition.
inline void setUpSpring(Window& win, State& st, double dt) {
    win.setChecked(Ctl::Check17, 0);
    win.setChecked(Ctl::Check1, 0);
    win.setChecked(Ctl::Check16, 0);
    for (Ctl c : {Ctl::Option6, Ctl::Option17, Ctl::Option10, Ctl::Option18, Ctl::Option7, Ctl::Option12})
        win.select(c);
    st.m1 = 1;
    st.R2 = 10;
    st.R0 = 10;
    st.KFm = kOmega * kOmega;
    st.FmR2 = st.KFm * st.R2;
    st.Dt = dt;
    st.NC0 = 1;
    st.NC = 1;
    st.TrajKind = 5;
    st.Active[5] = 1;
    st.Xk = 1e9;
    st.S[5] = kX0;
    st.S[10] = kY0 - st.R2;
    st.S[15] = kVX0;
    st.S[20] = kVY0;
    st.XPrev[5] = st.S[5];
    st.YPrev[5] = st.S[10];
}

}  // namespace motus::testing
