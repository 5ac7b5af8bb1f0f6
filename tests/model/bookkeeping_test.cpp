// The post-step account of the running kind: deformation rate, energies,
// integrals, the end test and the read-outs, on small hand-made states; and
// the energy balance of a whole run against the accuracy of the method.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/experiment.h"
#include "model/fault.h"
#include "headless/headless_window.h"
#include "model/number_text.h"

namespace motus {
namespace {

class AfterStep : public ::testing::Test {
protected:
    AfterStep() {
        setConstants(st);
        st.m1 = 1;
        win.setChecked(Ctl::Check17, 0);
    }

    // A body of kind k moved from (x0, y0) to (x1, y1) with velocity (vx, vy).
    void moved(int k, double x0, double y0, double x1, double y1, double vx, double vy) {
        st.TrajKind = static_cast<int16>(k);
        st.XPrev[k] = x0;
        st.YPrev[k] = y0;
        st.Xcur[k] = x1;
        st.Ycur[k] = y1;
        st.VXcur[k] = vx;
        st.VYcur[k] = vy;
    }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

TEST_F(AfterStep, DamperUsesTheOldRateThenTheRateIsUpdated) {
    st.TrajKind = 4;
    st.Dt = 0.001;
    st.Kj1 = 10;
    st.VR[4] = 0.2;
    st.DPrev[4] = 0.010;
    st.D[4] = 0.011;
    st.R[4] = 10;
    st.R2 = 10;
    ex.bookkeeping();
    EXPECT_DOUBLE_EQ(st.Ej1[4], 10 * 0.2 * 0.2 * 0.001);
    // Mean of the old rate and the new difference (0,001 m in 0,001 s).
    EXPECT_NEAR(st.VR[4], (0.2 + 1.0) / 2, 1e-12);
    EXPECT_EQ(st.DPrev[4], 0.011);
    EXPECT_DOUBLE_EQ(st.Ec1[4], 0);  // C1 = 0
    // Kind 1 is untouched.
    EXPECT_EQ(st.VR[1], 0);
}

TEST_F(AfterStep, ZeroStepFailsInTheRateUpdate) {
    st.TrajKind = 5;
    st.Dt = 0;
    st.VR[5] = 0.5;
    st.V[5] = -1;
    EXPECT_THROW(ex.bookkeeping(), CalcFault);
    EXPECT_EQ(st.VR[5], 0.5);
    EXPECT_EQ(st.V[5], -1);  // the speed comes after the rate
}

TEST_F(AfterStep, MovingBodyOnAGuide) {
    // m1 = 2 kg at 5 m/s over a chord of 0,625 m against a reaction of 5 N.
    win.select(Ctl::Option16);
    st.m1 = 2;
    st.Dt = 0.001;
    st.Kj = 3;
    st.C1 = 1000;
    st.R2 = 10;
    moved(1, 1, 2, 1.375, 2.5, 3, 4);
    st.R[1] = 10;
    st.D[1] = 0.002;
    st.DPrev[1] = 0.002;
    st.RXk[1] = 3;
    st.RYk[1] = 4;
    ex.bookkeeping();
    EXPECT_DOUBLE_EQ(st.V[1], 5);
    EXPECT_DOUBLE_EQ(st.Ev[1], 25);
    EXPECT_DOUBLE_EQ(st.Ej[1], 3 * 5 * 0.625);
    EXPECT_EQ(st.Ej1[1], 0);  // Kj1 = 0
    EXPECT_DOUBLE_EQ(st.Ec1[1], 1000 * 0.002 * 0.002 / 2);
    EXPECT_EQ(st.Eq[1], 0);  // at R2 every law is at its zero level
    EXPECT_DOUBLE_EQ(st.E[1], 25 + 9.375 + 0.002);
    EXPECT_DOUBLE_EQ(st.IntMV[1], 2 * 5 * 0.625);
    EXPECT_DOUBLE_EQ(st.IntT[1], 25 * 0.001);
    EXPECT_DOUBLE_EQ(st.IntTmU[1], 25 * 0.001);
    EXPECT_DOUBLE_EQ(st.IntTpU[1], 25 * 0.001);
    EXPECT_DOUBLE_EQ(st.IntRS[1], 5 * 5 * 0.001 * 0.001);
    EXPECT_DOUBLE_EQ(st.IntR2[1], 25 * 0.001 / 2 / 2);
    EXPECT_EQ(st.XPrev[1], 1.375);
    EXPECT_EQ(st.YPrev[1], 2.5);
}

TEST_F(AfterStep, BodyAtRestAddsOnlyItsPotentialEnergy) {
    win.select(Ctl::Option16);
    st.m1 = 1;
    st.Dt = 0.5;
    st.Kj = 3;
    st.R2 = 10;
    st.FqR2 = 22.5;
    st.FmR2 = 0.5;
    moved(5, 4, 5, 4, 5, 0, 0);
    st.R[5] = 12;
    for (int i = 0; i < 2; ++i) ex.bookkeeping();
    EXPECT_EQ(st.Eq[5], 45);
    EXPECT_EQ(st.Em[5], 1);
    EXPECT_EQ(st.IntMV[5], 0);
    EXPECT_EQ(st.IntT[5], 0);
    EXPECT_EQ(st.Ej[5], 0);
    EXPECT_EQ(st.IntTmU[5], -46 * 0.5 * 2);
    EXPECT_EQ(st.IntTpU[5], 46 * 0.5 * 2);
    // No reaction in free motion.
    EXPECT_EQ(st.IntRS[5], 0);
    EXPECT_EQ(st.IntR2[5], 0);
}

TEST_F(AfterStep, ThirdCoordinateEntersSpeedAndPath) {
    st.m1 = 1;
    st.Dt = 0.001;
    st.R2 = 10;
    st.R[5] = 10;
    moved(5, 0, 0, 0.003, 0, 3, 0);
    st.Z5 = 0.004;
    st.VZ5 = 4;
    // Without Check1 z takes no part, but its previous value follows.
    ex.bookkeeping();
    EXPECT_DOUBLE_EQ(st.V[5], 3);
    EXPECT_DOUBLE_EQ(st.IntMV[5], 3 * 0.003);
    EXPECT_EQ(st.Z5Prev, 0.004);

    win.setChecked(Ctl::Check1, 1);
    moved(5, 0, 0, 0.003, 0, 3, 0);
    st.Z5 = 0.008;
    ex.bookkeeping();
    EXPECT_DOUBLE_EQ(st.V[5], 5);
    EXPECT_DOUBLE_EQ(st.IntMV[5] - 3 * 0.003, 5 * 0.005);
}

// The work against the force law F(r) from R2 to r by Simpson's rule with 2000
// intervals; for these smooth laws its error is below 1E-12 relative.
double work(const std::function<double(double)>& f, double r2, double r) {
    const int n = 2000;
    const double h = (r - r2) / n;
    double sum = f(r2) + f(r);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(r2 + i * h);
    return sum * h / 3;
}

TEST_F(AfterStep, PotentialEnergyIsTheWorkAgainstTheFieldLaw) {
    // Each law scaled, as the run start does, to the reference forces at
    // R2 = 10 m: 22,5 N for the charges, 6,67E-13 N for the masses.
    const double r2 = 10, fq = 22.5, fm = 66.7e-14, r = 13;
    struct Law {
        const char* name;
        std::function<void(HeadlessWindow&)> select;
        std::function<double(double)> shape;  // the law relative to its value at R2
        double zeroShift;                     // energy at R2 in units of R2 * F(R2)
    } laws[] = {
        {"const", [](HeadlessWindow& w) { w.select(Ctl::Option16); }, [](double) { return 1.0; }, 0},
        {"power 1, growing",
         [](HeadlessWindow& w) {
             w.select(Ctl::Option10);
             w.select(Ctl::Option18);
         },
         [=](double x) { return x / r2; }, 0},
        {"power 2, growing", [](HeadlessWindow& w) { w.select(Ctl::Option18); },
         [=](double x) { return x * x / (r2 * r2); }, 0},
        {"power 2, falling", [](HeadlessWindow&) {}, [=](double x) { return r2 * r2 / (x * x); }, 0},
        {"power 2, falling, zero at infinity", [](HeadlessWindow& w) { w.select(Ctl::Option3); },
         [=](double x) { return r2 * r2 / (x * x); }, -1},
    };
    for (const Law& law : laws) {
        SCOPED_TRACE(law.name);
        HeadlessWindow w;
        Experiment e(w);
        setConstants(e.st);
        w.setChecked(Ctl::Check17, 0);
        law.select(w);
        ASSERT_TRUE(e.prepareRun());
        ASSERT_DOUBLE_EQ(e.st.FqR2, fq);
        ASSERT_DOUBLE_EQ(e.st.FmR2, fm);
        e.st.R[5] = r;
        e.bookkeeping();
        const double eq = work([&](double x) { return fq * law.shape(x); }, r2, r) + law.zeroShift * r2 * fq;
        const double em = work([&](double x) { return fm * law.shape(x); }, r2, r) + law.zeroShift * r2 * fm;
        EXPECT_NEAR(e.st.Eq[5], eq, 1e-12 * std::fabs(eq));
        EXPECT_NEAR(e.st.Em[5], em, 1e-12 * std::fabs(em));
    }
}

TEST_F(AfterStep, InverseDistanceLawIsSummedByTrapezoids) {
    // The 1/R law from the start distance Rn outwards to 2 Rn in 100 steps
    // of h = Rn / 100. The trapezoid rule errs by at most h^3 / 12 * |F''| per
    // step with F'' = 2 K / r^3 <= 2 K / Rn^3, so by 100 h^3 K / (6 Rn^3)
    // = K / 60000 in all; the exact change is K ln 2.
    win.select(Ctl::Option10);
    ASSERT_TRUE(ex.prepareRun());
    const double k = st.KFq, rn = st.R[5], eq0 = st.Eq[5];
    ASSERT_DOUBLE_EQ(k, 225);
    for (int i = 1; i <= 100; ++i) {
        st.R[5] = rn * (1 + i / 100.0);
        st.Fq[5] = k / st.R[5];
        st.Fm[5] = st.KFm / st.R[5];
        ex.bookkeeping();
    }
    EXPECT_NEAR(st.Eq[5] - eq0, k * std::log(2.0), k / 60000);
    EXPECT_EQ(st.RPrev[5], st.R[5]);
    EXPECT_EQ(st.FqPrev[5], st.Fq[5]);
}

TEST_F(AfterStep, TwoSourcesTakeThePlaneDistancesOfTheBody) {
    win.setChecked(Ctl::Check17, 1);
    ASSERT_TRUE(ex.prepareRun());
    moved(5, -9, 0, 3, 2, 1, 0);
    st.R[5] = 1;  // what an evaluation left; replaced by the distance in the plane
    st.Z5 = 5;
    st.X3 = 21;
    st.Y3 = 1;
    ex.bookkeeping();
    const double r = std::hypot(3, 12), r3 = std::hypot(18, 1);
    EXPECT_DOUBLE_EQ(st.R[5], r);
    EXPECT_DOUBLE_EQ(st.R3, r3);
    // Unlike charges: -Kq q1 q2 = 2250 N m^2, zero levels at R0 = sqrt(500) / 2.
    const double a = 2250, r0 = std::sqrt(500.0) / 2;
    const double eq = a * (1 / r0 - 1 / r) + a * (1 / r0 - 1 / r3);
    EXPECT_NEAR(st.Eq[5], eq, 1e-13 * std::fabs(eq));

    win.select(Ctl::Option3);
    ex.bookkeeping();
    EXPECT_NEAR(st.Eq[5], -a / r - a / r3, 1e-13 * (a / r + a / r3));
}

TEST_F(AfterStep, TwoSourceTermsAboutR0OverflowAlsoWithTheZeroLevelAtInfinity) {
    // -Kq q1 q2 = 9e307 N m^2: finite over the body's distance of about 12 m,
    // but not over R0 = 0.25 m, which is formed before infinity replaces it.
    for (Ctl level : {Ctl::Option2, Ctl::Option3}) {
        SCOPED_TRACE(info(level).name);
        win.setChecked(Ctl::Check17, 1);
        win.select(level);
        st.q1 = -1e149;
        st.q2 = 1e149;
        st.q3 = st.q2;
        st.R2 = 1;
        st.R0 = 0.25;
        st.R03 = 0.25;
        st.Dt = 0.1;
        moved(5, 0, 0, 3, 11, 0, 0);
        st.R[5] = 12;
        st.R3 = 7;
        st.Eq[5] = 5;
        st.Em[5] = 6;
        EXPECT_THROW(ex.bookkeeping(), CalcFault);
        EXPECT_EQ(st.R[5], std::sqrt(153.0));
        EXPECT_EQ(st.R3, 7);
        // The energies of source 2 alone were written; the fault came before both sources.
        EXPECT_NE(st.Eq[5], 5);
        EXPECT_EQ(st.Em[5], 0);
    }
}

TEST_F(AfterStep, EndConditionsRecordTheTimeOnce) {
    const struct {
        Ctl option;
        double x, y, r;
        bool met;
    } cases[] = {
        {Ctl::Option12, 32.41, 0, 20, true},  {Ctl::Option12, 32.4, 0, 20, false},
        {Ctl::Option13, 32.39, 0, 20, true},  {Ctl::Option13, 32.4, 0, 20, false},
        {Ctl::Option14, 0, 4.15, 20, true},   {Ctl::Option14, 0, 4.14, 20, false},
        {Ctl::Option15, 0, 4.13, 20, true},   {Ctl::Option15, 0, 4.14, 20, false},
        {Ctl::Option20, 0, 0, 10, true},      {Ctl::Option20, 0, 0, 10.000001, false},
    };
    for (const auto& c : cases) {
        for (int stop : {0, 1}) {
            SCOPED_TRACE(std::string(info(c.option).name) + (stop ? " with Check16" : ""));
            State& s = st;
            s = State{};
            s.TrajKind = 4;
            s.Xk = 32.4;
            s.Yk = 4.14;
            s.R0 = 10;
            s.Xcur[4] = c.x;
            s.Ycur[4] = c.y;
            s.R[4] = c.r;
            s.StageTime = 0.25;
            s.IntMV[4] = 1;
            s.IntTmU[4] = 2;
            s.IntT[4] = 3;
            s.IntTpU[4] = 4;
            s.IntRS[4] = 5;
            s.IntR2[4] = 6;
            win.select(c.option);
            win.setChecked(Ctl::Check16, stop);
            ex.endTest();
            EXPECT_EQ(s.TimeK[4], c.met ? 0.25 : 0);
            EXPECT_EQ(s.StopFlag, c.met && stop ? 1 : 0);
            const double frozen[] = {s.ResMV[4], s.ResTmU[4], s.ResT[4], s.ResTpU[4], s.ResRS[4], s.ResR2[4]};
            const double want[] = {1, 2, 3, 4, 5, 6};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(frozen[i], c.met ? want[i] : 0);
            EXPECT_EQ(s.TimeK[1] + s.TimeK[5], 0);

            // Once met, the test stays off for the rest of the run.
            s.StageTime = 0.5;
            s.IntMV[4] = 10;
            s.StopFlag = 0;
            ex.endTest();
            if (c.met) {
                EXPECT_EQ(s.TimeK[4], 0.25);
                EXPECT_EQ(s.ResMV[4], 1);
                EXPECT_EQ(s.StopFlag, 0);
            }
        }
    }
}

TEST_F(AfterStep, ReadoutsShowTheRunningKindAndTheWholeTable) {
    st.TrajKind = 4;
    st.Xcur[4] = 1.5;
    st.Ycur[4] = -2;
    st.FXk[4] = 0.25;
    st.E0[4] = 144.5;
    st.StageTime = 0.003;
    st.TimeK[1] = 3;
    st.TimeK[5] = 5;
    st.ResR2[1] = 7;
    st.ResR2[5] = 1e-21;
    st.Xcur[5] = 99;  // another kind's state is not shown
    ex.writeReadouts();
    const struct {
        Ctl field;
        const char* text;
    } shown[] = {
        {Ctl::Text31, "1,5"}, {Ctl::Text41, "-2"},  {Ctl::Text33, "0,25"},  {Ctl::Text39, "144,5"},
        {Ctl::Text60, "0,003"}, {Ctl::Text40, "0"},  {Ctl::Text50, "0"},     {Ctl::Text61, "3"},
        {Ctl::Text64, "0"},   {Ctl::Text65, "5"},   {Ctl::Text91, "7"},     {Ctl::Text94, "0"},
        {Ctl::Text95, "1E-21"}, {Ctl::Text66, "0"}, {Ctl::Text86, "0"},
    };
    for (const auto& f : shown) EXPECT_EQ(win.text(f.field), f.text) << info(f.field).name;
}

TEST(EnergyBalance, FreeRunOfTheDefaultsKeepsItsStartEnergy) {
    // Two sources, no drag, no guide: E - E0 is the integration error alone.
    // RK4's local error per step is at most about (lambda Dt)^5 times the
    // scale of the problem, lambda the fastest rate of the motion (here
    // V / distance to the nearer source), so N steps drift E by at most
    // N * Emax * (lambda Dt)^5; rounding adds about N * Emax * 4 eps. Both
    // are taken over the run itself. A stage weight wrong by a term of lower
    // order gives a drift of N * Emax * (lambda Dt)^3 or more, about 1E+5 times the bound.
    HeadlessWindow win;
    Experiment ex(win);
    setConstants(ex.st);
    const State& s = ex.st;
    double lambda = 0, emax = 0;
    win.onEvents = [&](unsigned long long) {
        const double near = std::min(s.R[5], std::hypot(s.Xcur[5] - s.X3, s.Ycur[5] - s.Y3));
        lambda = std::max(lambda, s.V[5] / near);
        emax = std::max({emax, std::fabs(s.Ev[5]), std::fabs(s.Eq[5]), std::fabs(s.E0[5])});
        return true;
    };
    ex.Command1Click();
    ASSERT_TRUE(win.messages().empty());
    ASSERT_GT(s.TimeK[5], 0) << "the run ends at X > Xk";
    const double n = s.T / s.Dt;
    const double bound = n * emax * (std::pow(lambda * s.Dt, 5) + 4 * 2.2e-16);
    EXPECT_LT(bound, 1e-5) << "the bound is meant to be tight: " << bound;
    EXPECT_NEAR(s.E[5], s.E0[5], bound);
    EXPECT_EQ(s.Ej[5], 0);
    EXPECT_EQ(s.Ej1[5], 0);
}

}  // namespace
}  // namespace motus
