/*
 * Finds a member of the state by its name given as text and returns its value as text. The name is
 * first split into a base and an optional index in parentheses; the base is then compared with the
 * listed members in turn, and the first match returns. A scalar refuses an index, while an array
 * demands one within its bounds. A malformed or unknown name gives an empty optional.
 */
#include "state_fields.h"

#include <charconv>
#include <cstdio>

namespace motus {

namespace {

std::string fmt(double v) {
    char buf[40];
    // With 17 significant digits a double can be read back exactly.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string fmt(int16 v) { return std::to_string(v); }
std::string fmt(const std::string& v) { return v; }

template <class A>
std::optional<std::string> element(const A& a, std::optional<long> idx) {
    // The sign is tested before the cast, because -1 would turn into a huge std::size_t. For an
    // array of 6 elements the indices 0 to 5 pass.
    if (!idx || *idx < 0 || static_cast<std::size_t>(*idx) >= a.size()) return std::nullopt;
    return fmt(a[static_cast<std::size_t>(*idx)]);
}

}  // namespace

std::optional<std::string> stateValue(const State& st, std::string_view name) {
    std::optional<long> idx;
    std::string_view base = name;
    if (const auto open = name.find('('); open != std::string_view::npos) {
        // A '(' was found, so the name is not empty and back() is valid. Requiring ')' also keeps
        // the length computed below from wrapping round.
        if (name.back() != ')') return std::nullopt;
        base = name.substr(0, open);
        // In "TimeK(5)" the parenthesis is at 5 and the size is 8, so one character is taken from
        // position 6.
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        long v = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // "5x" parses without an error but stops before the end, and "()" fails for want of a
        // digit; both are refused.
        if (r.ec != std::errc{} || r.ptr != digits.data() + digits.size()) return std::nullopt;
        idx = v;
    }
// The member's name serves both as the text to compare and as the access to it, so the two cannot
// drift apart. The comparison is of the whole base, so "Kj" does not match "Kj1".
#define SCALAR(m) \
    if (base == #m) return idx ? std::nullopt : std::optional<std::string>(fmt(st.m));
#define ARRAY(m) \
    if (base == #m) return element(st.m, idx);
    SCALAR(Gamma) SCALAR(Pi) SCALAR(Kq)
    SCALAR(ExpM) SCALAR(ExpQ) SCALAR(ExpR) SCALAR(m1) SCALAR(q1) SCALAR(m2) SCALAR(q2)
    SCALAR(m3) SCALAR(q3) SCALAR(R2) SCALAR(C1) SCALAR(Kj1) SCALAR(Kj) SCALAR(X3Factor)
    SCALAR(VX) SCALAR(VY) SCALAR(VZ5) SCALAR(Xn) SCALAR(Yn) SCALAR(Xk) SCALAR(Yk) SCALAR(X4)
    SCALAR(VX3) SCALAR(VY3) SCALAR(Dt) SCALAR(NC0) SCALAR(Mx) SCALAR(M) SCALAR(Mt) SCALAR(Alfa0)
    SCALAR(Rn) SCALAR(FqR2) SCALAR(FmR2) SCALAR(KFq) SCALAR(KFm) SCALAR(Fq0) SCALAR(Fm0)
    SCALAR(FX3) SCALAR(FY3) SCALAR(Fc0) SCALAR(V0) SCALAR(Ev0) SCALAR(R0) SCALAR(R03)
    SCALAR(Alfa1) SCALAR(Alfa01) SCALAR(Alfa04) SCALAR(R4) SCALAR(Y4) SCALAR(AlfaN4)
    SCALAR(AlfaK4) SCALAR(Arc4From) SCALAR(Arc4To) SCALAR(Beta4) SCALAR(GX) SCALAR(GY)
    SCALAR(TrajKind) SCALAR(StopFlag) SCALAR(NC) SCALAR(T) SCALAR(StageTime) SCALAR(I) SCALAR(Msg)
    ARRAY(S) ARRAY(dS) ARRAY(S0) ARRAY(K1) ARRAY(K2) ARRAY(K3) ARRAY(K4)
    ARRAY(Xcur) ARRAY(Ycur) ARRAY(VXcur) ARRAY(VYcur) ARRAY(V) SCALAR(Z5) SCALAR(Z5Prev)
    ARRAY(XPrev) ARRAY(YPrev) ARRAY(Active) ARRAY(R) SCALAR(R3) ARRAY(Fq) ARRAY(Fm)
    ARRAY(FXk) ARRAY(FYk) ARRAY(RXk) ARRAY(RYk) SCALAR(FZ) ARRAY(D) ARRAY(DPrev) ARRAY(VR)
    SCALAR(DX) SCALAR(DY) SCALAR(Ang) SCALAR(FXs) SCALAR(FYs)
    SCALAR(DL) SCALAR(Fc1) SCALAR(XLine) SCALAR(YLine) SCALAR(Rho4)
    SCALAR(X3) SCALAR(Y3) SCALAR(X3Old) SCALAR(Y3Old)
    ARRAY(E0) ARRAY(Eq0) ARRAY(Em0) ARRAY(Eq) ARRAY(Em) ARRAY(RPrev) ARRAY(FqPrev) ARRAY(FmPrev)
    ARRAY(Ec1) ARRAY(Ev) ARRAY(Ej) ARRAY(Ej1) ARRAY(E)
    ARRAY(IntMV) ARRAY(IntTmU) ARRAY(IntT) ARRAY(IntTpU) ARRAY(IntRS) ARRAY(IntR2) ARRAY(TimeK)
    ARRAY(ResMV) ARRAY(ResTmU) ARRAY(ResT) ARRAY(ResTpU) ARRAY(ResRS) ARRAY(ResR2)
    ARRAY(XPlot) ARRAY(YPlot)
#undef SCALAR
#undef ARRAY
    return std::nullopt;
}

}  // namespace motus
