// The potential energy as a function of position: for every field kind, the
// second source (moving) and z, its gradient is minus the force the
// right-hand side computes, and its gradient and second derivatives agree
// with differences of the energy itself; the 1/R law by its logarithm.
#include "model/potential.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "headless/headless_window.h"
#include "model/experiment.h"

namespace motus {
namespace {

struct Case {
    // The field kind as the help writes it, in words.
    const char* name;
    bool flat, constant;
    // Exponent of the distance. With falling the force goes as 1/R^power, otherwise as R^power.
    int power;
    bool falling, secondSource, threeD;
};
// GoogleTest finds this overload by argument type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The first ten rows are the plain laws. The last four add the second source or z to some of them,
// not to each law.
constexpr Case kCases[] = {
    {"flat_const", true, true, 2, true, false, false},      {"flat_var1plus", true, false, 1, false, false, false},
    {"flat_var1minus", true, false, 1, true, false, false},     {"flat_var2plus", true, false, 2, false, false, false},
    {"flat_var2minus", true, false, 2, true, false, false},     {"sphere_const", false, true, 2, true, false, false},
    {"sphere_var1plus", false, false, 1, false, false, false},   {"sphere_var1minus", false, false, 1, true, false, false},
    {"sphere_var2plus", false, false, 2, false, false, false},   {"sphere_var2minus", false, false, 2, true, false, false},
    {"sphere_var2minus_two_sources", false, false, 2, true, true, false},
    {"sphere_var2minus_z", false, false, 2, true, false, true},   {"sphere_var1plus_z", false, false, 1, false, false, true},
    {"flat_var2plus_z", true, false, 2, false, false, true},
};

class Potential : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        ex.load();
        st.Pi = std::numbers::pi;
        win.select(Ctl::Option7);
        win.select(c.flat ? Ctl::Option5 : Ctl::Option6);
        win.select(c.constant ? Ctl::Option16 : Ctl::Option17);
        win.select(c.power == 1 ? Ctl::Option10 : Ctl::Option11);
        win.select(c.falling ? Ctl::Option19 : Ctl::Option18);
        win.setChecked(Ctl::Check17, c.secondSource);
        win.setChecked(Ctl::Check1, c.threeD);
        st.m1 = 2;
        st.q1 = 1e-5;
        st.m2 = 3e9;
        st.q2 = -2e-5;
        st.m3 = c.secondSource ? st.m2 : 0;
        st.q3 = c.secondSource ? st.q2 : 0;
        st.R2 = 10;
        // Positive means attraction, as for the masses below: q1 and q2 have opposite signs, so
        // the leading minus makes FqR2 positive.
        st.FqR2 = -st.Kq * st.q1 * st.q2 / st.R2 / st.R2;
        st.FmR2 = st.m1 * st.m2 * st.Gamma / st.R2 / st.R2;
        // Factor that makes each law give the force FqR2 or FmR2 at distance R2. With R2 = 10 it
        // is 10 for 1/R, 0.1 for R and 0.01 for R^2. Rows with power 2 and falling, the constant
        // ones included, get 0.
        const double scale = c.power == 1 ? (c.falling ? st.R2 : 1 / st.R2) : (c.falling ? 0 : 1 / (st.R2 * st.R2));
        st.KFq = st.FqR2 * scale;
        st.KFm = st.FmR2 * scale;
        st.R0 = 11;
        st.R03 = 12;
        st.X3 = 20;
        st.Y3 = 0;
        st.VX3 = 0.5;
        st.VY3 = -0.25;
        st.Active[5] = 1;
        // Taken last, because it captures the options and check boxes set above.
        field = fieldSelection(win.selections());
    }

    HeadlessWindow win;
    // Declared after win and before st: members initialise in this order, and each of these refers
    // to the one before.
    Experiment ex{win};
    State& st = ex.st;
    FieldSelection field;
};

TEST_P(Potential, GradientIsMinusTheForceOfTheRightHandSide) {
    const double x = -3.5, y = 4.25, z = GetParam().threeD ? 2.5 : 0, t = 6;
    // The run loop moves source 3 between steps; here it stands where it is at t.
    st.X3 += st.VX3 * t;
    // With t = 6 the source goes from (20, 0) to (23, -1.5). The state already holds that place,
    // so potentialAt below gets time 0; passing t would move the source twice.
    st.Y3 += st.VY3 * t;
    const PotentialAt p = potentialAt(st, field, x, y, z, 0);
    st.S[5] = x;
    st.S[10] = y;
    st.S[2] = z;
    ex.Diffur1();
    ASSERT_EQ(st.StopFlag, 0);
    // The tolerance follows the whole force, so a component that is zero, such as z in the planar
    // cases, still gets a usable bound.
    const double scale = std::hypot(st.FXk[5], st.FYk[5], st.FZ);
    EXPECT_NEAR(-p.grad[0], st.FXk[5], 1e-12 * scale);
    EXPECT_NEAR(-p.grad[1], st.FYk[5], 1e-12 * scale);
    EXPECT_NEAR(-p.grad[2], st.FZ, 1e-12 * scale);
}

TEST_P(Potential, DerivativesAgreeWithDifferencesOfTheEnergy) {
    const double at[3] = {-3.5, 4.25, GetParam().threeD ? 2.5 : 0};
    // Here the source stays at its start in the state, and t tells the energy functions how far it
    // has moved.
    const double t = 6, h = 1e-3;
    const PotentialAt p = potentialAt(st, field, at[0], at[1], at[2], t);
    const auto u = [&](double dx, double dy, double dz) {
        return potentialEnergy(st, field, at[0] + dx, at[1] + dy, at[2] + dz, t);
    };
    EXPECT_DOUBLE_EQ(p.u, u(0, 0, 0));
    double gscale = 0, hscale = 0;
    for (int i = 0; i < 3; ++i) {
        gscale = std::max(gscale, std::abs(p.grad[i]));
        for (int j = 0; j < 3; ++j) hscale = std::max(hscale, std::abs(p.hess[i][j]));
    }
    for (int i = 0; i < 3; ++i) {
        double e[3] = {0, 0, 0};
        e[i] = h;
        const double g = (u(e[0], e[1], e[2]) - u(-e[0], -e[1], -e[2])) / (2 * h);
        // The first term covers the truncation error, of order h^2 = 1e-6; the second covers
        // rounding in u, which the division by 2h magnifies.
        EXPECT_NEAR(p.grad[i], g, 1e-6 * gscale + 1e-12 * std::abs(p.u)) << "grad " << i;
        for (int j = 0; j < 3; ++j) {
            double f[3] = {0, 0, 0};
            f[j] = h;
            // For i != j this is the four-corner mixed difference. For i == j the two middle terms
            // both fall on the centre, leaving (u(2h) - 2u(0) + u(-2h)) / (4h^2), the plain second
            // difference with step 2h.
            const double d2 = (u(e[0] + f[0], e[1] + f[1], e[2] + f[2]) - u(e[0] - f[0], e[1] - f[1], e[2] - f[2]) -
                               u(-e[0] + f[0], -e[1] + f[1], -e[2] + f[2]) + u(-e[0] - f[0], -e[1] - f[1], -e[2] - f[2])) /
                              (4 * h * h);
            EXPECT_NEAR(p.hess[i][j], d2, 1e-5 * hscale + 1e-7 * std::abs(p.u)) << "hess " << i << j;
        }
    }
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TenLaws, Potential, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The 1/R law's energy is its exact integral, which the run start's 1000
// strips approach from below.
TEST(PotentialLaw, InverseDistanceByItsLogarithm) {
    State st;
    st.R2 = 10;
    st.KFq = 225;
    st.KFm = 0;
    double eq = 0, em = 0;
    closedFormEnergies(st, FieldLaw::Power1Falling, false, std::sqrt(181.0), eq, em);
    // 225 * ln(sqrt(181) / 10) = 112.5 * ln(1.81) = 66.74927.
    EXPECT_NEAR(eq, 66.74927, 1e-5);
    EXPECT_EQ(em, 0);
}

}  // namespace
}  // namespace motus
