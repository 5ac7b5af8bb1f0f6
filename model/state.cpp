/*
 * Sets the three constants; Gamma takes two rounded steps, giving about 6.67E-11.
 */
#include "state.h"

#include <cmath>

namespace motus {

void setConstants(State& st) {
    st.Gamma = std::pow(10.0, -12.0);
    st.Gamma = st.Gamma * 66.7;
    st.Pi = 3.141592654;
    st.Kq = 9.0 * std::pow(10.0, 9.0);
}

}  // namespace motus
